#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "script/ScriptWork.h"

struct Section;
struct LuaScriptContext;

// Owned objects a state created and destroyed; equal once the state is closed.
struct LuaObjectCounts {
    long long created = 0;
    long long destroyed = 0;
};

// One sandboxed Lua 5.3 state with the script-side records registered:
// "onePoint", "oneRegion", "Section", "vectoronePoint", "vectoroneRegion",
// and "SectionG" bound to result, which the state refers to and never owns.
// Only the base (without dofile and loadfile, load in text mode compiling in
// charged pieces, pcall and xpcall handing a stop on, setmetatable refusing
// __gc, print writing nothing: LuaGuardedBase.h), string (without dump),
// table, math (with mod = fmod), utf8 and coroutine libraries and os.clock,
// os.date, os.difftime and os.time are open; the library functions whose
// loops run no instruction count their work (LuaBoundedLibrary.h). A run
// that hits a limit or sets a finalizer is over: no script code runs again
// (no message handler, nothing after a pcall or a resume that caught it), no
// allocation succeeds until the stop is raised, and run() reports failure;
// its message names the limit. The state runs in the calling process, where
// a single instruction may run long past the time limit: the library runs
// scripts in a worker process (ScriptWorker.h), which runs this state.
class LuaSectionState {
public:
    explicit LuaSectionState(Section& result, const LuaScriptLimits& limits = LuaScriptLimits());
    ~LuaSectionState();
    LuaSectionState(const LuaSectionState&) = delete;
    LuaSectionState& operator=(const LuaSectionState&) = delete;

    // False when the state could not be created or set up (message() says why).
    bool ready() const;
    // Loads the whole text, NUL bytes included, as one text chunk, named by
    // the text itself and compiled in pieces as load compiles one
    // (LuaGuardedBase.h), and runs it. 0 on success; 1 on failure, with the
    // Lua error text in message() (an error value that is not a text or a
    // number as "(error object is a <type> value)"), followed by "(script
    // stopped: <limit>)" when a limit ended the run elsewhere, or "(Lua
    // memory limit exceeded)" when the memory limit refused an allocation
    // that left the script out of memory.
    int run(const std::string& text);
    // The message of the last run, until the state closes. It is the Lua
    // error text (head, kept on the state's stack, so that a long one is not
    // copied) followed by what the run adds (tail).
    const std::string& message() const;
    std::string_view messageHead() const { return head_; }
    const std::string& messageTail() const { return tail_; }

    // Detaches "SectionG" and closes the state (the destructor does it too).
    void close();
    LuaObjectCounts counts() const;
    // The most memory the state held at once, and the list growth charged.
    std::size_t luaPeak() const;
    std::size_t listBytes() const;

private:
    std::unique_ptr<LuaScriptContext> context_;
    std::string_view head_;
    std::string tail_;
    mutable std::string message_;
    mutable bool built_ = false;
};
