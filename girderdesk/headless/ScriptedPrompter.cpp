/*
 * Stands in for a user at the dialogs: open and save requests draw from one shared queue, so the
 * paths must be listed in the order the dialogs come up. Messages are printed and counted, which
 * lets the caller judge the run afterwards.
 */
#include "girderdesk/headless/ScriptedPrompter.h"

#include <cstdio>
#include <utility>

#include "girderdesk/commands/FilePaths.h"

namespace Girderdesk {

// Inside the initializer, paths names the parameter, which hides the member.
ScriptedPrompter::ScriptedPrompter(std::deque<QString> paths) : paths(std::move(paths)) {}

QString ScriptedPrompter::next()
{
    if (paths.empty())
        return QString();
    QString path = paths.front();
    paths.pop_front();
    return path;
}

QString ScriptedPrompter::openFile(const QString&, const QString&, const QString&) { return next(); }

QString ScriptedPrompter::saveFile(const QString&, const QString&, const QString&, const QString& defaultSuffix)
{
    // Overwritten at each save request, so an earlier path is lost.
    saved = withDefaultSuffix(next(), defaultSuffix);
    return saved;
}

void ScriptedPrompter::about(const QString& title, const QString& text) { print(title, text, false); }

void ScriptedPrompter::warning(const QString& title, const QString& text) { print(title, text, true); }

void ScriptedPrompter::print(const QString& title, const QString& text, bool error)
{
    last = title;
    ++shown;
    if (error)
        ++errors;
    std::FILE* out = error ? stderr : stdout;
    std::fprintf(out, "%s: %s\n", title.toUtf8().constData(), text.trimmed().toUtf8().constData());
    // Flushed at once so that lines appear promptly even when the output is a pipe.
    std::fflush(out);
}

} // namespace Girderdesk
