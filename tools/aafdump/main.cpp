// Prints the object tree of an AAF file: one line an object (storage path, class AUID), one line a
// property (pid, stored form, size, what it references), then the object count of each class and
// any damage the reader worked around; with --model, every property decoded by its type (byte
// arrays cut at 64 bytes unless --all-bytes). The output depends only on the file.

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "aafsdk/cfb/CompoundFile.h"
#include "aafsdk/model/FileModel.h"
#include "aafsdk/model/ModelDump.h"
#include "aafsdk/stored/StoredGraph.h"

namespace {

using aafsdk::ObjectId;
using aafsdk::StoredForm;
using aafsdk::StoredGraph;
using aafsdk::StoredProperty;

struct FormName {
    StoredForm form;
    const char* name;
};

// FormText scans this table in order to name a stored form.
constexpr FormName kFormNames[] = {
    {StoredForm::WeakReference, "weak-reference"},
    {StoredForm::WeakStoredObjectId, "weak-stored-object-id"},
    {StoredForm::WeakReferenceVector, "weak-reference-vector"},
    {StoredForm::WeakReferenceSet, "weak-reference-set"},
    {StoredForm::StrongReference, "strong-reference"},
    {StoredForm::StrongReferenceVector, "strong-reference-vector"},
    {StoredForm::StrongReferenceSet, "strong-reference-set"},
    {StoredForm::OpaqueStream, "opaque-stream"},
    {StoredForm::DataStream, "data-stream"},
    {StoredForm::Data, "data"},
    {StoredForm::UniqueObjectId, "unique-object-id"},
    {StoredForm::DataVector, "data-vector"},
    {StoredForm::DataSet, "data-set"},
};

// Prints lowercase hex after "0x", padded to at least digits digits, so Hex(0x1a, 4) gives
// "0x001a". The 16-byte buffer holds "0x", eight digits and the terminator.
std::string Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*x", digits, value);
    return text;
}

// Takes the raw stored form, so a value missing from the table still prints, for example
// "form-0x0099".
std::string FormText(std::uint16_t form)
{
    for (const FormName& row : kFormNames)
        if (static_cast<std::uint16_t>(row.form) == form)
            return row.name;
    return "form-" + Hex(form, 4);
}

// A 16-byte key prints as an AUID. Any other size prints as plain hex bytes, so the four bytes 01
// 02 0a ff give "01020aff", and an empty key gives an empty string.
std::string KeyText(const aafsdk::PropertyKey& key)
{
    if (key.size == 16)
        return aafsdk::Auid::FromBytes(key.view()).ToString();
    std::string text;
    for (std::uint8_t b : key.view()) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", b);
        text += digits;
    }
    return text;
}

std::string WeakText(const StoredGraph& graph, const aafsdk::WeakReference& weak)
{
    // The reference is shown with the storage path of its target, or "(unresolved)" when
    // ResolveWeak returns kNoObject.
    const ObjectId target = graph.ResolveWeak(weak);
    return "tag " + std::to_string(weak.tag) + " key " + KeyText(weak.key) + " -> " +
           (target == aafsdk::kNoObject ? std::string("(unresolved)") : graph.Path(target));
}

std::string PropertyLine(const StoredGraph& graph, const aafsdk::StoredObject& object, const StoredProperty& property)
{
    // The line holds the pid as four hex digits, the form name and the stored value size in bytes.
    // The name comes from the raw storedForm so unknown forms still print, while the switch uses
    // form().
    std::string line = Hex(property.pid, 4) + " " + FormText(property.storedForm) + " " +
                       std::to_string(property.value.size());
    switch (property.form()) {
    case StoredForm::StrongReference:
        // A strong reference without an element prints no arrow.
        if (!property.elements.empty())
            line.append(" -> ").append(graph.Path(property.elements.front().object));
        break;
    case StoredForm::StrongReferenceVector:
    case StoredForm::StrongReferenceSet:
        line.append(" ").append(aafsdk::Utf16ToUtf8(aafsdk::StoredName(object, property)) + " [" + std::to_string(property.elements.size()) + "]");
        break;
    case StoredForm::WeakReference:
        if (!property.weak.empty())
            line.append(" ").append(WeakText(graph, property.weak.front()));
        break;
    case StoredForm::WeakReferenceVector:
    case StoredForm::WeakReferenceSet:
        line.append(" ").append(aafsdk::Utf16ToUtf8(aafsdk::StoredName(object, property)) + " [" + std::to_string(property.weak.size()) + "]");
        break;
    case StoredForm::DataStream:
        // The size shown after the stream name is the stream's own size from fields(), not the
        // stored value size printed earlier on the line.
        line += " -> " + aafsdk::Utf16ToUtf8(aafsdk::StoredName(object, property)) + " (" + std::to_string(property.fields().streamSize) + " bytes)";
        break;
    default:
        break;
    }
    return line;
}

void PrintTree(const StoredGraph& graph)
{
    // Walks the tree depth first with an explicit stack, each entry carrying its depth for the
    // two-space indent.
    std::vector<std::pair<ObjectId, int>> stack{{StoredGraph::root(), 0}};
    while (!stack.empty()) {
        const auto [id, depth] = stack.back();
        stack.pop_back();
        const auto& object = graph.object(id);
        const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
        std::printf("%s%s %s\n", indent.c_str(), graph.Path(id).c_str(), object.classId.ToString().c_str());
        std::vector<ObjectId> children;
        for (const StoredProperty& property : object.properties) {
            std::printf("%s  %s\n", indent.c_str(), PropertyLine(graph, object, property).c_str());
            // Weak elements are listed under their property but never pushed as children, so only
            // strong references shape the walk.
            if (property.form() == StoredForm::WeakReferenceVector || property.form() == StoredForm::WeakReferenceSet)
                for (const auto& weak : property.weak)
                    std::printf("%s    %s\n", indent.c_str(), WeakText(graph, weak).c_str());
            for (const auto& element : property.elements)
                children.push_back(element.object);
        }
        // Children are pushed in reverse so they pop in property and element order. Children A, B,
        // C are pushed C, B, A, and A is printed next.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.emplace_back(*it, depth + 1);
    }
}

void PrintSummary(const StoredGraph& graph)
{
    // std::map orders classes by Auid, so the class lines come out in a fixed order for a given
    // file.
    std::map<aafsdk::Auid, std::size_t> counts;
    for (const auto& object : graph.objects)
        ++counts[object.classId];
    std::printf("objects %zu\n", graph.objects.size());
    for (const auto& [classId, count] : counts)
        std::printf("class %s %zu\n", classId.ToString().c_str(), count);
    for (const auto& damage : graph.damage)
        std::printf("damage %s %s %s\n", damage.path.c_str(), Hex(static_cast<unsigned>(damage.code), 8).c_str(),
                    damage.what.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    bool countsOnly = false;
    bool model = false;
    bool allBytes = false;
    // Options are consumed only while more than one argument remains, so the last argument stays
    // the file. A repeated option stops the loop with two or more arguments left, which the check
    // below rejects.
    while (args.size() > 1 && (args.front() == "--counts" || args.front() == "--model" || args.front() == "--all-bytes")) {
        bool& flag = args.front() == "--counts" ? countsOnly : args.front() == "--model" ? model : allBytes;
        if (flag)
            break;  // given twice: a usage error
        flag = true;
        args.erase(args.begin());
    }
    // Usage errors exit 2, an unreadable file exits 1 with the result code in hex, and success
    // exits 0. --all-bytes without --model is accepted and has no effect.
    if (args.size() != 1 || args.back().empty() || args.back()[0] == '-') {
        std::fprintf(stderr, "usage: aafdump [--counts] [--model [--all-bytes]] FILE.aaf\n");
        return 2;
    }
    const std::string& path = args.back();
    std::unique_ptr<StoredGraph> graph;
    const aafsdk::AafResult result = aafsdk::ReadStoredGraph(path, &graph);
    if (!aafsdk::Succeeded(result)) {
        std::fprintf(stderr, "aafdump: cannot read %s: %s\n", path.c_str(), Hex(static_cast<unsigned>(result), 8).c_str());
        return 1;
    }
    if (model) {
        // Every property by class and property name, with its type and decoded value.
        const auto file = aafsdk::FileModel::Build(*graph);
        std::string text;
        // With --counts, DumpModel gets no text buffer and only counts, so the notes and the
        // counts line are printed alone.
        const aafsdk::ModelCounts c = aafsdk::DumpModel(*file, countsOnly ? nullptr : &text, allBytes);
        std::fputs(text.c_str(), stdout);
        for (const auto& note : file->notes())
            std::printf("note %s\n", note.c_str());
        std::printf("objects %zu properties %zu extension-objects %zu extension-properties %zu unknown-classes %zu "
                    "unknown-properties %zu unknown-types %zu decode-failures %zu unresolved-weak %zu\n",
                    c.objects, c.properties, c.extensionObjects, c.extensionProperties, c.unknownClasses,
                    c.unknownProperties, c.unknownTypes, c.decodeFailures, c.unresolvedWeakReferences);
        return 0;
    }
    // Without --model, --counts drops the tree but the summary is still printed.
    if (!countsOnly)
        PrintTree(*graph);
    PrintSummary(*graph);
    return 0;
}
