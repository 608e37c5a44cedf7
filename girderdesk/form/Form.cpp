/*
 * Keeps a form's contents as named fields, labels, choices, tables and pictures, and records which
 * of them were altered. The add functions fill the maps without recording a change, and adding
 * under a name already present replaces the old entry. The setters work only on names added
 * before, since a missing one throws, and they note the kind and name of what they touched. A
 * caller then collects those notes with takeChanges and reads the present values through the
 * getters.
 */
#include "girderdesk/form/Form.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Girderdesk {

namespace {

// Map may be const or not: auto& takes on its constness, so getters and setters share this one
// lookup. The reference points into the map itself, so assigning to it alters the form.
template <class Map>
auto& entry(Map& map, const std::string& name, const char* kind)
{
    const auto it = map.find(name);
    if (it == map.end())
        throw std::logic_error(std::string("the form has no ") + kind + " " + name);
    return it->second;
}

} // namespace

const Item& FormTable::cell(int row, int column) const
{
    // Static because the function returns a reference, which must outlive the call when the place
    // is outside the table.
    static const Item none;
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return none;
    return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

bool operator==(const FormTable& a, const FormTable& b)
{
    return a.rowHeaders == b.rowHeaders && a.columnHeaders == b.columnHeaders && a.cells == b.cells;
}

std::string FormChoice::currentText() const
{
    // A current of -1, or one past the end, gives an empty string.
    return current >= 0 && current < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(current)]
                                                                     : std::string();
}

// Gives the index of the first match when texts repeat, or -1 when there is none.
int FormChoice::find(const std::string& text) const
{
    const auto it = std::find(items.begin(), items.end(), text);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

bool operator==(const FormChoice& a, const FormChoice& b)
{
    return a.items == b.items && a.current == b.current;
}

void Form::addField(const std::string& name, const std::string& text) { fieldTexts[name] = text; }

void Form::addLabel(const std::string& name, const std::string& text) { labelTexts[name] = text; }

void Form::addChoice(const std::string& name, FormChoice choice) { choiceItems[name] = std::move(choice); }

void Form::addTable(const std::string& name, FormTable table)
{
    // Every row as wide as the table, so that a cell is found by place.
    table.cells.resize(table.rowHeaders.size());
    for (std::vector<Item>& row : table.cells)
        row.resize(table.columnHeaders.size());
    tableItems[name] = std::move(table);
}

const std::string& Form::field(const std::string& name) const { return entry(fieldTexts, name, "field"); }

const std::string& Form::label(const std::string& name) const { return entry(labelTexts, name, "label"); }

const FormChoice& Form::choice(const std::string& name) const { return entry(choiceItems, name, "choice"); }

const FormTable& Form::table(const std::string& name) const { return entry(tableItems, name, "table"); }

// Unlike the other getters this doesn't throw: a label without a picture, or an unknown one, gives
// an empty string.
std::string Form::picture(const std::string& label) const
{
    const auto it = pictures.find(label);
    return it == pictures.end() ? std::string() : it->second;
}

void Form::changed(FormChange::Kind kind, const std::string& object)
{
    // Each kind and name pair is kept once, at its first position: field a, label b, field a again
    // leaves two entries, a then b.
    for (const FormChange& change : changes)
        if (change.kind == kind && change.object == object)
            return;
    changes.push_back({kind, object});
}

void Form::setField(const std::string& name, const std::string& text)
{
    entry(fieldTexts, name, "field") = text;
    changed(FormChange::Field, name);
}

void Form::setLabel(const std::string& name, const std::string& text)
{
    entry(labelTexts, name, "label") = text;
    changed(FormChange::Label, name);
}

void Form::select(const std::string& name, int index)
{
    FormChoice& choice = entry(choiceItems, name, "choice");
    // An index out of range leaves the selection as it was and records nothing.
    if (index < 0 || index >= static_cast<int>(choice.items.size()))
        return;
    choice.current = index;
    changed(FormChange::Choice, name);
}

void Form::setCell(const std::string& table, int row, int column, const std::string& text)
{
    FormTable& t = entry(tableItems, table, "table");
    // Recorded ahead of the range check, so a place outside the table still reports the table
    // while no cell alters.
    changed(FormChange::Table, table);
    if (row >= 0 && row < t.rowCount() && column >= 0 && column < t.columnCount())
        t.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
}

void Form::clearCells(const std::string& table)
{
    // Items that hold nothing stay that way; the others still hold a value, now emptied.
    for (std::vector<Item>& row : entry(tableItems, table, "table").cells)
        for (Item& item : row)
            if (item)
                item->clear();
    changed(FormChange::Cleared, table);
}

void Form::wroteResults(const std::string& table)
{
    // Called only for its throw on an unknown table; no cell is altered here.
    entry(tableItems, table, "table");
    changed(FormChange::Results, table);
}

void Form::setPicture(const std::string& label, const std::string& resource)
{
    // Checked first, so an unknown label throws before a picture is stored.
    entry(labelTexts, label, "label");
    pictures[label] = resource;
    changed(FormChange::Picture, label);
}

// Leaves the list empty, so the next call returns only changes made since this one.
std::vector<FormChange> Form::takeChanges() { return std::exchange(changes, {}); }

} // namespace Girderdesk
