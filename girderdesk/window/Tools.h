#pragma once

#include <memory>
#include <string>

#include <QMainWindow>
#include <QString>

#include "girderdesk/commands/FormCommands.h"
#include "girderdesk/common/BuildError.h"
#include "girderdesk/form/Form.h"
#include "girderdesk/form/FormData.h"
#include "girderdesk/form/ListNotation.h"
#include "girderdesk/window/Prompter.h"
#include "ui_UI.h"

class QTableWidget;

// The tool's one window: the form, whose commands (FormCommands) run on a
// copy of its widgets and show what they changed.
class Tools : public QMainWindow {
    Q_OBJECT

public:
    // Without a prompter the window uses Qt's own dialogs.
    explicit Tools(Prompter* prompter = nullptr);
    ~Tools() override;

    // The form's operations on the widgets: gathering the form (with the
    // bearing choice "compute from the table" it also refreshes the
    // stiffness table, and may warn on the shape factor), reading a table
    // into rows and writing rows into it.
    Girderdesk::UIdata get_labletext();
    Girderdesk::Rows readUItable(const QTableWidget* table);
    void setUItable(const Girderdesk::ValueRows& rows, QTableWidget* table);

    // The form as the widgets hold it now.
    Girderdesk::Form form() const;

private slots:
    void on_button_run_clicked();
    void on_button_save_clicked();
    void on_button_open_clicked();
    void on_calStiffness_clicked();
    void on_select_sectiontype_currentIndexChanged(int);

private:
    class Answers;

    // Runs a command on the form as the widgets hold it, shows what it
    // changed and gives the widget its message names the focus.
    template <class Command>
    auto onForm(Command command);
    // Puts what the commands changed into the widgets.
    void showChanges();
    // Shows the page of the widget a message names and gives it the focus.
    void focusOn(const Girderdesk::FormPlace& place);

    Ui_mainWindow ui;
    std::unique_ptr<Prompter> ownPrompter;
    Prompter* prompter;
    std::unique_ptr<Answers> answers;
    Girderdesk::Form formState;
    // The commands keep the folders their dialogs last used.
    std::unique_ptr<Girderdesk::FormCommands> commands;
    // While the widgets take the commands' changes, the section type's own
    // change runs no switch: the commands have run it.
    bool showing = false;
};
