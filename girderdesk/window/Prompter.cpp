#include "girderdesk/window/Prompter.h"

#include <QFileDialog>

#include "girderdesk/commands/FilePaths.h"
#include "girderdesk/window/FittedMessageBox.h"
#include "girderdesk/window/FormFit.h"

namespace {

// The chosen file, or the empty text; the dialog fits the screen, where the
// static dialogs take a size of their own.
QString ask(QFileDialog& dialog, QWidget* parent)
{
    Girderdesk::fitDialog(&dialog, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

QString DialogPrompter::openFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return ask(dialog, parent);
}

QString DialogPrompter::saveFile(QWidget* parent, const QString& caption, const QString& proposal,
                                 const QString& filter, const QString& defaultSuffix)
{
    // The default suffix is added before the dialog asks about replacing a
    // file.
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(proposal);
    return Girderdesk::withDefaultSuffix(ask(dialog, parent), defaultSuffix);
}

void DialogPrompter::about(QWidget* parent, const QString& title, const QString& text)
{
    Girderdesk::FittedMessageBox::about(parent, title, text);
}

void DialogPrompter::warning(QWidget* parent, const QString& title, const QString& text)
{
    Girderdesk::FittedMessageBox::warning(parent, title, text);
}
