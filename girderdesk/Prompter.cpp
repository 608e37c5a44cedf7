/*
 * Shows the file and message dialogs through Qt and prepares the paths and names they work with.
 * Both file dialogs run through ask, which gives an empty text when the user cancels, so a caller
 * tests for that before using the path.
 */
#include "girderdesk/Prompter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "girderdesk/FormFit.h"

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
    return withDefaultSuffix(ask(dialog, parent), defaultSuffix);
}

QString withDefaultSuffix(const QString& path, const QString& suffix)
{
    // An empty path stays empty, or a cancelled dialog would yield a file named just ".json".
    // "bridge" becomes "bridge.json", while "bridge.v2" counts as having a suffix and is kept.
    if (path.isEmpty() || suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

QString existingFolder(const QString& folder)
{
    // Made absolute and cleaned first, so that each step below goes up exactly one folder.
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo(path).isDir()) {
        const QString above = QFileInfo(path).absolutePath();
        // A root is its own parent. If even that is no folder, as with an absent drive, the loop
        // would never end without this way out.
        if (above == path)
            return QDir::currentPath();
        path = above;
    }
    return path;
}

QString fileNameFrom(const QString& text)
{
    QString name = text;
    // Each such character is replaced one for one: "A/B:1" becomes "A_B_1".
    for (QChar& c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return name;
}

void DialogPrompter::about(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::about(parent, title, text);
}

void DialogPrompter::warning(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text);
}
