#pragma once

#include <memory>
#include <string>

#include <QMainWindow>
#include <QString>

#include "girderdesk/BuildError.h"
#include "girderdesk/FormData.h"
#include "girderdesk/ListNotation.h"
#include "girderdesk/ParamFile.h"
#include "girderdesk/Prompter.h"
#include "ui_UI.h"

class QLabel;
class QLineEdit;
class QTableWidget;

// The tool's one window: the form and its commands.
class Tools : public QMainWindow {
    Q_OBJECT

public:
    // Without a prompter the window uses Qt's own dialogs.
    explicit Tools(Prompter* prompter = nullptr);
    ~Tools() override;

    // Gathers the form; with the bearing choice "compute from the table" it
    // also refreshes the stiffness table (and may warn on the shape factor).
    Girderdesk::UIdata get_labletext();
    Girderdesk::Rows readUItable(const QTableWidget* table) const;
    void setUItable(const Girderdesk::ValueRows& rows, QTableWidget* table);
    Girderdesk::StiffnessSet calculateStiffness(const Girderdesk::Rows& rows);

    void save2txt(const QString& path, const Girderdesk::UIdata& values);
    Girderdesk::ParamValues readTxt(const QString& path);
    void setUItext(const Girderdesk::ParamValues& values);

private slots:
    void on_button_run_clicked();
    void on_button_save_clicked();
    void on_button_open_clicked();
    void on_calStiffness_clicked();
    void on_select_sectiontype_currentIndexChanged(int);

private:
    template <class Command>
    void guarded(Command command);
    double field(const QLineEdit* edit, const QLabel* label, double scale = 1) const;
    void showStiffness(const Girderdesk::StiffnessSet& set);
    // Every empty cell of a filled row of the tables the run reads, before
    // any drawing is asked for. For a save only the rows that hold a value:
    // a gap would move the row's later values left in the file, and opening
    // it would refuse the row.
    void checkCells(bool forSave = false) const;
    // Shows the page of the widget a message names and gives it the focus.
    void focusOn(const Girderdesk::FormPlace& place);

    Ui_mainWindow ui;
    std::unique_ptr<Prompter> ownPrompter;
    Prompter* prompter;
    // The folders the file dialogs start in, as last used in this session;
    // empty before the first use.
    QString drawingFolder;
    QString outputFolder;
    QString paramFolder;
};
