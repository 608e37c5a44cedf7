#pragma once

#include <QString>

class QWidget;

// Every modal dialog and message of the window goes through here, parented
// to the widget given, so that tests can answer them without showing
// anything; the window answers its commands' dialogs with it.
class Prompter {
public:
    virtual ~Prompter() = default;
    // The chosen path, or the empty text when the user cancels.
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) = 0;
    // A non-empty suffix (without the dot) is added to a chosen name that has
    // none, before the dialog asks whether to replace an existing file.
    virtual QString saveFile(QWidget* parent, const QString& caption, const QString& proposal, const QString& filter,
                             const QString& defaultSuffix = QString()) = 0;
    virtual void about(QWidget* parent, const QString& title, const QString& text) = 0;
    // An error or a warning, with the warning icon.
    virtual void warning(QWidget* parent, const QString& title, const QString& text) = 0;
};

// Qt's file dialogs, fitted to the screen, and its about and warning boxes,
// fitted where they would not fit (FittedMessageBox).
class DialogPrompter : public Prompter {
public:
    QString openFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& caption, const QString& proposal, const QString& filter,
                     const QString& defaultSuffix = QString()) override;
    void about(QWidget* parent, const QString& title, const QString& text) override;
    void warning(QWidget* parent, const QString& title, const QString& text) override;
};
