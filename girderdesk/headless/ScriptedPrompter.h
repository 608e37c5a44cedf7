#pragma once

#include <deque>

#include <QString>

#include "girderdesk/commands/CommandPrompter.h"

namespace Girderdesk {

// Answers the commands' dialogs from a list of paths given in advance and
// prints their messages, for runs without a user.
class ScriptedPrompter : public CommandPrompter {
public:
    explicit ScriptedPrompter(std::deque<QString> paths);

    // The next path; the empty text (cancel) once the list is used up.
    QString openFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& proposal, const QString& filter,
                     const QString& defaultSuffix) override;
    // Messages go to the standard output, errors and warnings to the
    // standard error.
    void about(const QString& title, const QString& text) override;
    void warning(const QString& title, const QString& text) override;
    bool showsFolders() const override { return false; }

    // The last path a save dialog was answered with, suffix added.
    const QString& lastSaved() const { return saved; }
    // The title of the last message, empty before the first.
    const QString& lastTitle() const { return last; }
    // How many messages were shown.
    int messages() const { return shown; }
    bool failed() const { return errors > 0; }

private:
    QString next();
    void print(const QString& title, const QString& text, bool error);

    std::deque<QString> paths;
    QString saved;
    QString last;
    int shown = 0;
    int errors = 0;
};

} // namespace Girderdesk
