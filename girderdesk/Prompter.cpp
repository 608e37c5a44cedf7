#include "girderdesk/Prompter.h"

#include <QFileDialog>
#include <QMessageBox>

QString DialogPrompter::openFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString DialogPrompter::saveFile(QWidget* parent, const QString& caption, const QString& proposal,
                                 const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, proposal, filter);
}

void DialogPrompter::about(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::about(parent, title, text);
}
