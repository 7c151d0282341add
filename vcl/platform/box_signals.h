// SIGTERM and SIGINT while SDL shows a message box. SDL shows it in a process of its own and
// waits for that process; the signal, which otherwise asks the program to end, would wait
// with it until the user closes the box.
#pragma once

namespace vcl {

// While one lives, SIGTERM or SIGINT ends the box's process at once and is kept, so that the
// program can end as it would without a box. The handlers there were before come back when
// it goes.
class TBoxSignals {
public:
    TBoxSignals();
    ~TBoxSignals();
    TBoxSignals(const TBoxSignals&) = delete;
    TBoxSignals& operator=(const TBoxSignals&) = delete;

    // Whether one of the two signals came.
    bool Interrupted() const;
};

} // namespace vcl
