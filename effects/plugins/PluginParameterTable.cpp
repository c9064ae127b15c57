/*
 * Loads the two parameter data files of a plug-in effect and walks them together. FCP rows are
 * kept in a map keyed by their first field, and Avid rows stay in file order. The cursor runs over
 * the Avid rows, and Rewind, or Next with onlyMatched, skips rows whose first field has no FCP
 * row. BuildPluginParameterMapping combines the current row with its FCP counterpart.
 */
#include "effects/plugins/PluginParameterTable.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "effects/plugins/PluginDataFiles.h"
#include "effects/plugins/PluginParameterCodes.h"
#include "fcpxml/EffectInfo.h"

void PluginParameterTable::Rewind()
{
    cursor = 0;
    // Leaves the cursor on the first Avid row that has an FCP row, or at the end when no row has
    // one.
    while (!AtEnd() && !HasFcpRow(cursor))
        ++cursor;
}

void PluginParameterTable::Next(bool onlyMatched)
{
    ++cursor;
    while (onlyMatched && !AtEnd() && !HasFcpRow(cursor))
        ++cursor;
}

std::string PluginParameterTable::OperationAuidText() const { return rows.empty() ? std::string() : rows[0].fields[1]; }

const PluginParameterLine* PluginParameterTable::CurrentFcpRow() const
{
    // The cursor must stand on a row; the result is null when the FCP file has no row with this
    // id.
    const auto found = fcpRows.find(rows[cursor].fields[0]);
    return found == fcpRows.end() ? nullptr : &found->second;
}

std::string PluginParameterTable::FcpField(int rowId, int field) const
{
    // The id is looked up as its decimal text, so a file key of "07" does not match 7.
    const auto found = fcpRows.find(std::to_string(rowId));
    return found == fcpRows.end() ? std::string() : found->second.fields[field];
}

bool PluginParameterTable::HasFcpRow(std::size_t row) const { return fcpRows.contains(rows[row].fields[0]); }

void RenumberGlowRows(std::vector<PluginParameterLine>& rows)
{
    // Moves one row to the end of the block and closes the gap: id 7536659 becomes 7536675,
    // 7536660 becomes 7536659, and 7536675 becomes 7536674. Ids outside the block keep their text.
    constexpr int kMovedRow = 7536659;
    constexpr int kLastRow = 7536675;
    for (PluginParameterLine& row : rows) {
        const int id = LeadingInt(row.fields[0]);
        if (id == kMovedRow)
            row.fields[0] = std::to_string(kLastRow);
        else if (id > kMovedRow && id <= kLastRow)
            row.fields[0] = std::to_string(id - 1);
    }
}

PluginParameterTable LoadPluginParameterTable(const std::string& effectName, const PluginTables& tables)
{
    PluginParameterTable table;
    // This file is read first, so an Avid line starting with "-1" before any other Avid row takes
    // the first field of the last FCP line parsed; when an FCP id repeats, the later row is kept.
    if (std::optional<std::string> bytes = OpenFCPPluginDataFile(effectName, tables.nameAliases)) {
        std::istringstream in(std::move(*bytes));
        for (PluginParameterLine& line : ReadPluginDataLines(in))
            table.fcpRows.insert_or_assign(line.fields[0], std::move(line));
    }
    if (std::optional<std::string> bytes = OpenAvidPluginDataFile(effectName, tables.nameAliases)) {
        std::istringstream in(std::move(*bytes));
        table.rows = ReadPluginDataLines(in);
    }
    if (std::ranges::find(tables.glowEffectNames, effectName) != tables.glowEffectNames.end())
        RenumberGlowRows(table.rows);
    return table;
}

ParameterMapping BuildPluginParameterMapping(const PluginParameterTable& table, const EffectInfo& effect)
{
    const PluginParameterLine& row = table.Current();
    const PluginParameterLine* fcp = table.CurrentFcpRow();
    ParameterMapping mapping;
    mapping.avid.name = row.fields[3];
    mapping.avid.parameterDefId = AuidFromHexText(row.fields[1]);
    mapping.avid.kind = PluginParameterKindFromWord(row.fields[2]);
    mapping.avid.defaultValue = row.fields[4];
    if (fcp != nullptr) {
        mapping.fcp.name = fcp->fields[3];
        mapping.fcp.parameterId = fcp->fields[1];
    }
    // Without an FCP row the type word is empty, so the Avid kind word alone decides.
    mapping.fcp.valueType = ParseFCPValueType(row.fields[2], fcp != nullptr ? fcp->fields[2] : std::string());
    mapping.rowId = row.fields[0];
    mapping.effectName = effect.name;
    return mapping;
}
