#pragma once

#include <QString>

// The dialogs and messages of a command, wherever it runs: the window
// answers them with its own, parented to itself, and the run command without
// a screen from the paths it was given.
namespace Girderdesk {

class CommandPrompter {
public:
    virtual ~CommandPrompter() = default;
    // The chosen path, or the empty text when the user cancels.
    virtual QString openFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    // A non-empty suffix (without the dot) is added to a chosen name that has
    // none, before the dialog asks whether to replace an existing file.
    virtual QString saveFile(const QString& caption, const QString& proposal, const QString& filter,
                             const QString& defaultSuffix) = 0;
    virtual void about(const QString& title, const QString& text) = 0;
    // An error or a warning, with the warning icon.
    virtual void warning(const QString& title, const QString& text) = 0;
    // Whether someone is shown the folder a file dialog starts in, so that
    // it must exist; a prompter that answers from a list needs none made.
    virtual bool showsFolders() const = 0;
};

} // namespace Girderdesk
