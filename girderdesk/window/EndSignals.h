#pragma once

#include <QObject>

namespace Girderdesk {

// SIGTERM, SIGINT and SIGHUP end the program in order: the first quits every
// event loop, an open dialog's too (which then reads as cancelled), so that
// the command that asked runs to its end and removes the folder it made for
// the dialog; the program then ends by that signal (endAsSignalled). A
// second signal ends it at once, as it would have before. One for the
// program, in its main.
class EndSignals : public QObject {
public:
    EndSignals();
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // Where a signal ended the event loop: ends the process by it, as its
    // default action does; else returns.
    void endAsSignalled() const;
};

} // namespace Girderdesk
