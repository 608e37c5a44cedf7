#pragma once

#include <string>
#include <system_error>

// File system failures worded for the tool's messages.
namespace Girderdesk {

// The reason of a failed open, read or write, in Chinese: every cause the
// system names, and one it does not by its number.
std::string systemErrorText(const std::error_code& error);

// The same for an errno value.
std::string errnoText(int error);

// The same for a failure of Spancore's file writer, which also says when the
// path names no regular file (a FIFO, a device, a socket).
std::string systemErrorText(const std::system_error& error);

// Why a file could not be made or written in folder: the system's cause,
// naming the folder where that is the cause (one that does not exist, or
// that the user may not write to).
std::string writeFailureText(const std::string& folder, const std::system_error& error);

// Whether a save failed while its text was being written (a full disk, an
// I/O error) rather than before anything was made.
bool failedWhileWriting(const std::system_error& error);

// The message for a file that the writer put in place but whose folder it
// could not sync (Spanwork::FileNotDurable).
std::string notDurableText(const std::string& path, const std::system_error& error);

} // namespace Girderdesk
