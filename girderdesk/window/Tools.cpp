/*
 * Carries each action of the user from the widgets to the commands and back. onForm() reads the
 * widgets into formState through form(), lets one FormCommands method work on that copy, and has
 * showChanges() write the recorded changes into the widgets. The command slots then pass the
 * returned place to focusOn(). Answers stands between the commands and the Prompter, so that
 * changes made so far are visible before a dialog opens. While changes are being written, showing
 * is true, which keeps the section type's signal from starting another command.
 */
#include "girderdesk/window/Tools.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QTableWidgetItem>

#include "girderdesk/commands/CommandPrompter.h"
#include "girderdesk/commands/QtText.h"
#include "girderdesk/window/FormFit.h"
#include "girderdesk/window/FormKeys.h"
#include "girderdesk/window/WheelGuard.h"

using namespace Girderdesk;

namespace {

// A cell without an item gives an Item without a value, which showChanges() skips; an item with an
// empty text stays a value and blanks its cell.
Item itemText(const QTableWidgetItem* item)
{
    return item ? Item(utf8(item->text())) : Item();
}

} // namespace

// The commands' dialogs and messages, parented to the window, which shows
// what the command has changed so far before anything comes up.
class Tools::Answers : public CommandPrompter {
public:
    explicit Answers(Tools& window) : window(window) {}

    QString openFile(const QString& caption, const QString& dir, const QString& filter) override
    {
        window.showChanges();
        return window.prompter->openFile(&window, caption, dir, filter);
    }
    QString saveFile(const QString& caption, const QString& proposal, const QString& filter,
                     const QString& defaultSuffix) override
    {
        window.showChanges();
        return window.prompter->saveFile(&window, caption, proposal, filter, defaultSuffix);
    }
    void about(const QString& title, const QString& text) override
    {
        window.showChanges();
        window.prompter->about(&window, title, text);
    }
    void warning(const QString& title, const QString& text) override
    {
        window.showChanges();
        window.prompter->warning(&window, title, text);
    }
    // The window's file dialogs show the folder they start in.
    bool showsFolders() const override { return true; }

private:
    Tools& window;
};

// The members are initialised in the order the header declares them: ownPrompter before prompter,
// answers and formState before commands, since the later ones take the earlier ones. A prompter
// passed in stays the caller's and has to outlive the window's use of it.
Tools::Tools(Prompter* prompter)
    : QMainWindow(nullptr), ownPrompter(prompter ? nullptr : new DialogPrompter),
      prompter(prompter ? prompter : ownPrompter.get()), answers(new Answers(*this)),
      commands(new FormCommands(formState, *answers))
{
    // Comes first, as the calls below work on the widgets it creates. It also connects the on_
    // slots by object name, so a renamed widget loses its slot.
    ui.setupUi(this);
    keepPageLight(ui.textBrowser);
    fitForm(this);
    setFormTabOrder(this);
    pressButtonsWithEnter(this);
    scrollForm(this);
    guardWheel(this);
}

// Defined here, where Answers is a complete type: the header only declares it, and unique_ptr
// needs the whole class to delete it.
Tools::~Tools() = default;

Form Tools::form() const
{
    Form form;
    // The form has to keep a widget of this name, since all the searches below start from it.
    const QWidget* area = findChild<QWidget*>(QStringLiteral("centralwidget"));
    for (const QLineEdit* edit : area->findChildren<QLineEdit*>())
        if (!edit->objectName().isEmpty())
            form.addField(utf8(edit->objectName()), utf8(edit->text()));
    for (const QLabel* label : area->findChildren<QLabel*>())
        if (!label->objectName().isEmpty())
            form.addLabel(utf8(label->objectName()), utf8(label->text()));
    for (const QComboBox* box : area->findChildren<QComboBox*>()) {
        if (box->objectName().isEmpty())
            continue;
        FormChoice choice;
        for (int i = 0; i < box->count(); ++i)
            choice.items.push_back(utf8(box->itemText(i)));
        choice.current = box->currentIndex();
        form.addChoice(utf8(box->objectName()), std::move(choice));
    }
    for (const QTableWidget* t : area->findChildren<QTableWidget*>()) {
        if (t->objectName().isEmpty())
            continue;
        FormTable table;
        for (int r = 0; r < t->rowCount(); ++r)
            table.rowHeaders.push_back(itemText(t->verticalHeaderItem(r)));
        for (int c = 0; c < t->columnCount(); ++c)
            table.columnHeaders.push_back(itemText(t->horizontalHeaderItem(c)));
        // Cells without an item are kept as valueless entries, so a table of 2 rows and 3 columns
        // gives 2 rows of 3 and the indices agree with the widget's.
        for (int r = 0; r < t->rowCount(); ++r) {
            table.cells.emplace_back();
            for (int c = 0; c < t->columnCount(); ++c)
                table.cells.back().push_back(itemText(t->item(r, c)));
        }
        form.addTable(utf8(t->objectName()), std::move(table));
    }
    return form;
}

// A change holds only a kind and an object name; the value is looked up in formState here. The
// name must belong to a widget of the type its case asks for.
void Tools::showChanges()
{
    // Setting the combo box below calls the section type's slot at once, which sees this flag and
    // returns. The former value comes back on leaving, also by an exception.
    const QScopedValueRollback<bool> guard(showing, true);
    for (const FormChange& change : formState.takeChanges()) {
        const QString name = qtext(change.object);
        switch (change.kind) {
        case FormChange::Field:
            findChild<QLineEdit*>(name)->setText(qtext(formState.field(change.object)));
            break;
        case FormChange::Label:
            findChild<QLabel*>(name)->setText(qtext(formState.label(change.object)));
            break;
        case FormChange::Choice:
            findChild<QComboBox*>(name)->setCurrentIndex(formState.choice(change.object).current);
            break;
        case FormChange::Cleared: {
            QTableWidget* table = findChild<QTableWidget*>(name);
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    if (QTableWidgetItem* item = table->item(r, c))
                        item->setText(QString());
            break;
        }
        case FormChange::Table: {
            QTableWidget* table = findChild<QTableWidget*>(name);
            const FormTable& cells = formState.table(change.object);
            for (int r = 0; r < cells.rowCount(); ++r)
                for (int c = 0; c < cells.columnCount(); ++c) {
                    const Item& text = cells.cell(r, c);
                    // No value means the cell keeps what it shows.
                    if (!text)
                        continue;
                    // Cells without an item get one.
                    if (QTableWidgetItem* item = table->item(r, c))
                        item->setText(qtext(*text));
                    else
                        table->setItem(r, c, new QTableWidgetItem(qtext(*text)));
                }
            break;
        }
        case FormChange::Results:
            fitColumnsToTexts(findChild<QTableWidget*>(name));
            break;
        case FormChange::Picture:
            findChild<QLabel*>(name)->setPixmap(QPixmap(qtext(formState.picture(change.object))));
            break;
        }
    }
}

// Qt ends the process when an exception leaves a slot: the commands stop on
// their own and tell the user, and the widget a message names takes the
// focus. What a command that raises changed is shown all the same.
template <class Command>
auto Tools::onForm(Command command)
{
    formState = form();
    // The destructor runs once the result is formed and before the caller has it, so focusOn()
    // finds the widgets already updated.
    struct Show {
        Tools& window;
        ~Show() { window.showChanges(); }
    } show{*this};
    // The deduced return type fits commands that return nothing too, but needs this definition to
    // stand above its callers.
    return command();
}

void Tools::focusOn(const FormPlace& place)
{
    QWidget* widget = place.widget.empty() ? nullptr : findChild<QWidget*>(qtext(place.widget));
    if (!widget)
        return;
    // Climbs from the widget until a parent is a page of the tab widget; indexOf() gives -1 for
    // the others.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        const int page = ui.tabWidget->indexOf(w);
        if (page >= 0) {
            ui.tabWidget->setCurrentIndex(page);
            break;
        }
    }
    auto* table = qobject_cast<QTableWidget*>(widget);
    // A negative row names no cell. The column is clamped: of 7 columns, -1 becomes 0 and 9
    // becomes 6.
    if (table && place.row >= 0 && place.row < table->rowCount())
        table->setCurrentCell(place.row, qBound(0, place.column, table->columnCount() - 1));
    widget->setFocus(Qt::OtherFocusReason);
    // Also where it had the focus already.
    scrollIntoView(widget);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
}

UIdata Tools::get_labletext()
{
    return onForm([this] { return commands->get_labletext(); });
}

// The table is passed on by name and read from the copy, so it must be a named table below the
// central widget.
Rows Tools::readUItable(const QTableWidget* table)
{
    return onForm([&] { return commands->readUItable(utf8(table->objectName())); });
}

void Tools::setUItable(const ValueRows& rows, QTableWidget* table)
{
    onForm([&] { commands->setUItable(rows, utf8(table->objectName())); });
}

void Tools::on_button_run_clicked()
{
    focusOn(onForm([this] { return commands->run(); }));
}

void Tools::on_button_save_clicked()
{
    focusOn(onForm([this] { return commands->save(); }));
}

void Tools::on_button_open_clicked()
{
    focusOn(onForm([this] { return commands->open(); }));
}

void Tools::on_calStiffness_clicked()
{
    focusOn(onForm([this] { return commands->calculateStiffnessTable(); }));
}

void Tools::on_select_sectiontype_currentIndexChanged(int)
{
    if (showing)
        return;
    focusOn(onForm([this] { return commands->switchSectionType(); }));
}
