#pragma once

#include <deque>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QWidget>

#include "girderdesk/window/Prompter.h"

// Answers dialogs from a queue of paths ("" = cancel, `proposed` = what the
// dialog proposes) and records every call.
class FakePrompter : public Prompter {
public:
    struct Call {
        QString kind; // "open", "save", "about" or "warning"
        QWidget* parent;
        QString caption; // or the title of an about box
        QString proposal; // or the text of an about box
        QString filter;
        QString suffix = QString(); // the default suffix of a save dialog
        // Whether the folder a file dialog starts in exists.
        bool folderExists = false;
    };

    // The answer that accepts the dialog's proposal as it stands.
    static QString proposed() { return QStringLiteral("<proposed>"); }

    std::deque<QString> paths;
    std::vector<Call> calls;

    QString openFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        calls.push_back({"open", parent, caption, dir, filter, QString(), QFileInfo(dir).isDir()});
        return next(dir);
    }
    QString saveFile(QWidget* parent, const QString& caption, const QString& proposal, const QString& filter,
                     const QString& defaultSuffix = QString()) override
    {
        calls.push_back(
            {"save", parent, caption, proposal, filter, defaultSuffix, QFileInfo(proposal).absoluteDir().exists()});
        return next(proposal);
    }
    void about(QWidget* parent, const QString& title, const QString& text) override
    {
        calls.push_back({"about", parent, title, text, QString()});
    }

    void warning(QWidget* parent, const QString& title, const QString& text) override
    {
        calls.push_back({"warning", parent, title, text, QString()});
    }

    // The messages of both kinds, in order.
    std::vector<Call> abouts() const
    {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.kind == "about" || c.kind == "warning")
                out.push_back(c);
        return out;
    }

private:
    QString next(const QString& proposal)
    {
        if (paths.empty())
            return QString();
        QString path = paths.front();
        paths.pop_front();
        return path == proposed() ? proposal : path;
    }
};
