#pragma once

#include <string>

#include <QString>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/form/Form.h"
#include "girderdesk/form/FormData.h"
#include "girderdesk/form/ListNotation.h"
#include "girderdesk/form/ParamFile.h"

// The tool's commands over its form, the same in the window and in the run
// command without a screen: run ("生成TrussvaneV4 json文件"), save ("保存"),
// open ("打开"), the bearing stiffnesses ("计算支座刚度") and the section-type
// switch. They read the form afresh every time and ask and tell through the
// prompter.
namespace Girderdesk {

class CommandPrompter;

class FormCommands {
public:
    // Both must outlive the commands.
    FormCommands(Form& form, CommandPrompter& prompter);

    // Each command runs to its end: bad input stops it with one "错误"
    // warning, and the command returns the widget (and cell) the message is
    // about, for the focus; an empty place where there is none.
    FormPlace run();
    FormPlace save();
    FormPlace open();
    FormPlace calculateStiffnessTable();
    FormPlace switchSectionType();

    // Gathers the form; with the bearing choice "compute from the table" it
    // also refreshes the stiffness table (and may warn on the shape factor).
    UIdata get_labletext();
    Rows readUItable(const std::string& table) const;
    void setUItable(const ValueRows& rows, const std::string& table);
    StiffnessSet calculateStiffness(const Rows& rows);

    void save2txt(const QString& path, const UIdata& values);
    ParamValues readTxt(const QString& path);
    void setUItext(const ParamValues& values);

private:
    template <class Command>
    FormPlace guarded(Command command);
    double field(const char* edit, const char* label, double scale = 1) const;
    QString text(const char* field) const;
    void showStiffness(const StiffnessSet& set);
    // Selects the item of that text, where there is one; the section type's
    // switch follows a change of its choice, as the window's signal does.
    void selectText(const char* choice, const std::string& text);
    // Every empty cell of a filled row of the tables the run reads, before
    // any drawing is asked for. For a save only the rows that hold a value:
    // a gap would move the row's later values left in the file, and opening
    // it would refuse the row.
    void checkCells(bool forSave = false) const;
    void checkRows(const char* table, const std::string& title, bool everyRow) const;
    // The project name is one line of text, for the run as for the save: a
    // tab or line break pasted into its field is refused.
    void checkProjectName() const;

    Form& form;
    CommandPrompter& prompter;
    // The folders the file dialogs start in, as last used in this session;
    // empty before the first use.
    QString drawingFolder;
    QString outputFolder;
    QString paramFolder;
};

} // namespace Girderdesk
