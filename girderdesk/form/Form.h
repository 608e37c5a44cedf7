#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// The form as the commands read and change it, without its widgets: every
// field, label, choice and table of the window by object name, its texts in
// UTF-8. The window copies its widgets into one before a command and shows
// what the command changed; the run command without a screen starts from
// the form as UI.ui draws it.
namespace Girderdesk {

// A cell or header of a table: its text, or nothing where it has no item
// (which reads as empty).
using Item = std::optional<std::string>;

struct FormTable {
    std::vector<Item> rowHeaders;
    std::vector<Item> columnHeaders;
    std::vector<std::vector<Item>> cells; // by row, then column

    int rowCount() const { return static_cast<int>(rowHeaders.size()); }
    int columnCount() const { return static_cast<int>(columnHeaders.size()); }
    // The cell's item; nothing outside the table too.
    const Item& cell(int row, int column) const;
};

bool operator==(const FormTable& a, const FormTable& b);

// A combo box: its items and the index of the current one (-1: none).
struct FormChoice {
    std::vector<std::string> items;
    int current = -1;

    // The current item's text, empty where there is none.
    std::string currentText() const;
    // The index of the item with exactly this text, -1 where none has it.
    int find(const std::string& text) const;
};

bool operator==(const FormChoice& a, const FormChoice& b);

// What a command changed, in the order it first changed it.
struct FormChange {
    // Cleared: every cell of a table that has an item was emptied, before
    // its cells were written (Table).
    enum Kind { Field, Label, Choice, Cleared, Table, Results, Picture };
    Kind kind;
    std::string object;
};

class Form {
public:
    // Building the form: nothing is recorded as changed.
    void addField(const std::string& name, const std::string& text);
    void addLabel(const std::string& name, const std::string& text);
    void addChoice(const std::string& name, FormChoice choice);
    void addTable(const std::string& name, FormTable table);

    // Reading; a name the form does not hold raises std::logic_error.
    const std::string& field(const std::string& name) const;
    const std::string& label(const std::string& name) const;
    const FormChoice& choice(const std::string& name) const;
    const FormTable& table(const std::string& name) const;
    // The picture a command put into a label, empty where none did.
    std::string picture(const std::string& label) const;

    // Changing, each recorded.
    void setField(const std::string& name, const std::string& text);
    void setLabel(const std::string& name, const std::string& text);
    // Index -1 or beyond the items changes nothing, as on a combo box.
    void select(const std::string& name, int index);
    // A cell without an item gets one; a cell outside the table is left.
    void setCell(const std::string& table, int row, int column, const std::string& text);
    // Empties the texts of every cell that has an item.
    void clearCells(const std::string& table);
    // The tool wrote the table's cells as results (the window fits its
    // columns to them).
    void wroteResults(const std::string& table);
    void setPicture(const std::string& label, const std::string& resource);

    // The changes since the last call, and none from then on.
    std::vector<FormChange> takeChanges();

    const std::map<std::string, std::string>& fields() const { return fieldTexts; }
    const std::map<std::string, std::string>& labels() const { return labelTexts; }
    const std::map<std::string, FormChoice>& choices() const { return choiceItems; }
    const std::map<std::string, FormTable>& tables() const { return tableItems; }

private:
    void changed(FormChange::Kind kind, const std::string& object);

    std::map<std::string, std::string> fieldTexts;
    std::map<std::string, std::string> labelTexts;
    std::map<std::string, FormChoice> choiceItems;
    std::map<std::string, FormTable> tableItems;
    std::map<std::string, std::string> pictures;
    std::vector<FormChange> changes;
};

} // namespace Girderdesk
