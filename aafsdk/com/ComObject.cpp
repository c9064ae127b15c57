#include "aafsdk/com/ComObject.h"

#include <cstring>
#include <new>
#include <vector>

#include "aafsdk/com/ComIds.h"
#include "aafsdk/com/InterfaceTables.h"

namespace aafsdk::com {
namespace {

std::size_t HashIid(const IID& iid)
{
    std::uint64_t halves[2];
    static_assert(sizeof halves == sizeof iid);
    std::memcpy(halves, &iid, sizeof iid);
    return static_cast<std::size_t>(halves[0] ^ (halves[1] * 0x9e3779b97f4a7c15ull));
}

// The dispatch rows of one interface id, in table order, and the id's index among all of them.
struct InterfaceRows {
    IID iid;
    std::size_t index = 0;
    std::vector<const InterfaceEntry*> rows;
};

// The interfaces of the dispatch table, found by id in an open-addressed table kept at most a
// quarter full: a query looks only at its own interface's rows.
class InterfaceIndex {
public:
    InterfaceIndex()
    {
        for (auto group : {MobInterfaceRows(), ValueInterfaceRows(), SlotInterfaceRows(), SegmentInterfaceRows(),
                           DescriptorInterfaceRows(), EffectInterfaceRows(), DefinitionInterfaceRows(),
                           PropertyInterfaceRows(), TypeDefinitionInterfaceRows()})
            for (const InterfaceEntry& row : group) {
                InterfaceRows* rows = nullptr;
                for (InterfaceRows& known : interfaces_)
                    if (SameIid(known.iid, row.iid))
                        rows = &known;
                if (!rows) {
                    rows = &interfaces_.emplace_back();
                    rows->iid = row.iid;
                    rows->index = interfaces_.size() - 1;
                }
                rows->rows.push_back(&row);
            }
        std::size_t slots = 16;
        while (slots < 4 * interfaces_.size())
            slots *= 2;
        slots_.assign(slots, nullptr);
        mask_ = slots - 1;
        for (const InterfaceRows& rows : interfaces_) {
            std::size_t i = Slot(rows.iid);
            while (slots_[i])
                i = (i + 1) & mask_;
            slots_[i] = &rows;
        }
    }
    InterfaceIndex(const InterfaceIndex&) = delete;
    InterfaceIndex& operator=(const InterfaceIndex&) = delete;

    // nullptr for an id no row answers.
    const InterfaceRows* Find(const IID& iid) const
    {
        for (std::size_t i = Slot(iid);; i = (i + 1) & mask_) {
            const InterfaceRows* rows = slots_[i];
            if (!rows || SameIid(rows->iid, iid))
                return rows;
        }
    }
    std::size_t size() const { return interfaces_.size(); }

private:
    std::size_t Slot(const IID& iid) const
    {
        const std::size_t h = HashIid(iid);
        return (h ^ (h >> 29)) & mask_;
    }

    std::vector<InterfaceRows> interfaces_;
    std::vector<const InterfaceRows*> slots_;
    std::size_t mask_ = 0;
};

const InterfaceIndex& Interfaces()
{
    static const InterfaceIndex index;
    return index;
}

// A dispatch entry not chosen yet (nullptr: no row answers).
const InterfaceEntry kUnchosen{};

Auid ClassOfDefinitionKind(DefinitionKind kind)
{
    switch (kind) {
    case DefinitionKind::Data: return classes::kDataDefinition;
    case DefinitionKind::Operation: return classes::kOperationDefinition;
    case DefinitionKind::Parameter: return classes::kParameterDefinition;
    case DefinitionKind::Interpolation: return classes::kInterpolationDefinition;
    case DefinitionKind::Container: return classes::kContainerDefinition;
    case DefinitionKind::Codec: return classes::kCodecDefinition;
    case DefinitionKind::Plugin: return classes::kPluginDefinition;
    case DefinitionKind::TaggedValue: return classes::kTaggedValueDefinition;
    case DefinitionKind::KLVData: return classes::kKLVDataDefinition;
    default: return classes::kDefinitionObject;
    }
}

// The meta-class a type definition of this category has.
const ClassDef* ClassOfType(const ObjectModel& model, const TypeDef& type)
{
    if (const ClassDef* c = model.MetaClassOf(type.category))
        return c;
    return model.FindClass(classes::kTypeDefinition);
}

const ClassDef* ClassOfSubject(FileState& file, const Subject& subject)
{
    const FileModel& model = file.model();
    switch (subject.kind) {
    case Subject::Kind::Stored:
        if (subject.object >= model.graph().objects.size())
            return nullptr;
        return &file.KnownClassOf(subject.object);
    case Subject::Kind::Definition:
        return model.model().FindClass(ClassOfDefinitionKind(subject.definitionKind));
    case Subject::Kind::Type:
        return subject.type ? ClassOfType(model.model(), *subject.type) : nullptr;
    case Subject::Kind::Property:
        return subject.property ? model.model().FindClass(classes::kPropertyDefinition) : nullptr;
    }
    return nullptr;
}

}  // namespace

std::size_t FileState::MobIndex::Hash::operator()(const aafMobID_t& id) const noexcept
{
    // Four words, each multiplied by its own odd constant so that equal words in different places
    // do not cancel, then folded: the material number varies most, labels of other shapes differ in
    // the first words. A byte-at-a-time hash of 32 bytes cost more than the lookup itself.
    std::uint64_t w[4];
    static_assert(sizeof w == sizeof id);
    std::memcpy(w, &id, sizeof id);
    std::uint64_t h = w[0] * 0x9e3779b97f4a7c15ull;
    h = (h ^ (h >> 32) ^ w[1]) * 0xc2b2ae3d27d4eb4full;
    h = (h ^ (h >> 29) ^ w[2]) * 0x165667b19e3779f9ull;
    h = (h ^ (h >> 32) ^ w[3]) * 0x9e3779b97f4a7c15ull;
    return static_cast<std::size_t>(h ^ (h >> 31));
}

FileState::FileState(std::unique_ptr<StoredGraph> graph, std::unique_ptr<FileModel> model)
    : graph_(std::move(graph)), model_(std::move(model)), stored_(graph_ ? graph_->objects.size() : 0)
{
}

FileState::~FileState()
{
    for (ModelObject*& object : lingering_) {
        delete object;
        object = nullptr;
    }
}

void FileState::Linger(ModelObject* object)
{
    static_assert(kLingering <= ModelObject::kNotLingering, "a slot number fits the object's byte");
    ModelObject*& slot = lingering_[nextLingering_];
    if (slot)
        delete slot;
    slot = object;
    object->lingerSlot_ = static_cast<std::uint8_t>(nextLingering_);
    nextLingering_ = (nextLingering_ + 1) % kLingering;
}

void FileState::Revive(ModelObject* object)
{
    lingering_[object->lingerSlot_] = nullptr;
    object->lingerSlot_ = ModelObject::kNotLingering;
}

ModelObject* FileState::FindLive(const Subject& subject) const
{
    if (subject.kind == Subject::Kind::Stored)
        return subject.object < stored_.size() ? stored_[subject.object].live : nullptr;
    const auto it = live_.find(subject);
    return it != live_.end() ? it->second : nullptr;
}

void FileState::AddLive(const Subject& subject, ModelObject* object)
{
    if (subject.kind == Subject::Kind::Stored)
        stored_.at(subject.object).live = object;
    else
        live_.emplace(subject, object);
}

void FileState::RemoveLive(const Subject& subject)
{
    if (subject.kind == Subject::Kind::Stored) {
        if (subject.object < stored_.size())
            stored_[subject.object].live = nullptr;
    } else {
        live_.erase(subject);
    }
}

ObjectId FileState::ResolvedObject(const WeakReference& reference)
{
    std::uint64_t head = 0;
    std::memcpy(&head, reference.key.bytes.data(), sizeof head);
    const std::uint64_t h = (head ^ reference.tag ^ (std::uint64_t{reference.key.size} << 16)) * 0x9e3779b97f4a7c15ull;
    static_assert(kResolvedReferences == 16, "the hash's top four bits pick the slot");
    ResolvedReference& slot = resolved_[h >> 60];
    if (!slot.known || !(slot.reference == reference))
        slot = ResolvedReference{true, reference, model_->Resolve(reference).object};
    return slot.object;
}

const ClassDef& FileState::KnownClassOf(ObjectId object)
{
    if (object >= stored_.size())
        return model_->KnownClassOf(object);
    StoredSlot& slot = stored_[object];
    if (!slot.knownClass)
        slot.knownClass = &model_->KnownClassOf(object);
    return *slot.knownClass;
}

FileState::Dispatch& FileState::DispatchOf(const ClassDef& classDef, bool stored)
{
    auto [it, added] = dispatch_[stored ? 1 : 0].try_emplace(&classDef);
    if (added)
        it->second.assign(Interfaces().size(), &kUnchosen);
    return it->second;
}

namespace {

// The memory of dropped objects, each block's first word linking to the next; one list a thread,
// so that files open on two threads never share one.
thread_local void* freeObjects = nullptr;

}  // namespace

void* ModelObject::operator new(std::size_t size)
{
    if (freeObjects && size == sizeof(ModelObject)) {
        void* block = freeObjects;
        std::memcpy(&freeObjects, block, sizeof freeObjects);
        return block;
    }
    return ::operator new(size);
}

void ModelObject::operator delete(void* block, std::size_t size) noexcept
{
    if (size != sizeof(ModelObject)) {
        ::operator delete(block);
        return;
    }
    std::memcpy(block, &freeObjects, sizeof freeObjects);
    freeObjects = block;
}

ModelObject::ModelObject(FilePtr file, const Subject& subject, const ClassDef& classDef)
    : state_(file.get()),
      file_(std::move(file)),
      subject_(subject),
      class_(&classDef),
      dispatch_(&state_->DispatchOf(classDef, subject.kind == Subject::Kind::Stored))
{
    state_->AddLive(subject_, this);
}

ModelObject::~ModelObject()
{
    state_->RemoveLive(subject_);
    for (std::size_t i = 0; i < inlineCount_; ++i) {
        if (placed_ & (1u << i))
            inline_[i].facet->~FacetBase();
        else
            delete inline_[i].facet;
    }
    for (const MadeFacet& made : more_)
        delete made.facet;
}

HRESULT ModelObject::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return AAFRESULT_NULL_PARAM;
    *ppvObject = nullptr;
    // The interface's index first, then the class's choice among the interface's rows (made once):
    // an id no class answers, and the probes for a kind the object is not, end there.
    const InterfaceRows* rows = Interfaces().Find(riid);
    if (!rows) {
        // IUnknown is no facet's: the object itself answers it, as its identity.
        if (!SameIid(riid, IID_IUnknown))
            return E_NOINTERFACE;
        *ppvObject = static_cast<IUnknown*>(this);
        AddRef();
        return AAFRESULT_SUCCESS;
    }
    const InterfaceEntry*& chosen = (*dispatch_)[rows->index];
    if (chosen == &kUnchosen) {
        chosen = nullptr;
        for (const InterfaceEntry* row : rows->rows) {
            const bool subjectFits = !row->storedOnly || subject_.kind == Subject::Kind::Stored;
            if (subjectFits && class_->IsA(row->classId)) {
                chosen = row;
                break;
            }
        }
    }
    if (!chosen)
        return E_NOINTERFACE;
    void* pointer = nullptr;
    for (std::size_t i = 0; i < inlineCount_; ++i)
        if (inline_[i].interface == rows->index) {
            pointer = inline_[i].pointer;
            break;
        }
    if (!pointer)
        for (const MadeFacet& made : more_)
            if (made.interface == rows->index) {
                pointer = made.pointer;
                break;
            }
    if (!pointer) {
        try {
            pointer = AddFacet(rows->index, *chosen)->Pointer();
        } catch (const std::bad_alloc&) {
            return AAFRESULT_NOMEMORY;
        }
    }
    *ppvObject = pointer;
    AddRef();
    return AAFRESULT_SUCCESS;
}

FacetBase* ModelObject::AddFacet(std::size_t interface, const InterfaceEntry& row)
{
    bool placed = false;
    if (inlineCount_ < kInlineFacets) {
        FacetBase* facet = row.make(*this, room_[inlineCount_], &placed);
        if (placed)
            placed_ |= static_cast<std::uint8_t>(1u << inlineCount_);
        inline_[inlineCount_++] = MadeFacet{interface, facet, facet->Pointer()};
        return facet;
    }
    more_.reserve(more_.size() + 1);
    FacetBase* facet = row.make(*this, nullptr, &placed);
    more_.push_back(MadeFacet{interface, facet, facet->Pointer()});
    return facet;
}

ULONG ModelObject::AddRef()
{
    return ++refs_;
}

ULONG ModelObject::Release()
{
    const ULONG left = --refs_;
    if (left == 0) {
        state_->Linger(this);
        // The object no longer holds the file; when nothing else does, the file goes now and takes
        // this object with it, so nothing of it is touched after.
        FilePtr last = std::move(file_);
    }
    return left;
}

HRESULT ModelObject::Hand(const FilePtr& file, const Subject& subject, REFIID iid, void** out)
{
    if (!out)
        return AAFRESULT_NULL_PARAM;
    *out = nullptr;
    if (!file)
        return AAFRESULT_NOT_OPEN;
    ModelObject* object = file->FindLive(subject);
    if (object && object->refs_ == 0) {
        file->Revive(object);
        object->file_ = file;
    }
    if (!object) {
        const ClassDef* c = ClassOfSubject(*file, subject);
        if (!c)
            return AAFRESULT_INVALID_OBJ;
        try {
            object = new ModelObject(file, subject, *c);
        } catch (const std::bad_alloc&) {
            return AAFRESULT_NOMEMORY;
        }
    }
    // Held across the query so that an object nobody else holds goes when it does not answer.
    object->AddRef();
    const HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
}

}  // namespace aafsdk::com
