// Stands in for the platform's copying of a file with replacement and its
// reading of file times.
#pragma once

#include <filesystem>
#include <string>

// Copies Source to Dest. With FailIfExists an existing Dest is left alone
// and the copy fails; otherwise it is replaced. The copy carries the
// source's last-modification time. The content is written beside Dest first
// and then put in place in one step, so a copy that fails leaves Dest as it
// was. False when the copy failed; nothing is raised.
bool vbkCopyFile(const std::string& Source, const std::string& Dest, bool FailIfExists);

// The file's last-modification time; false when it cannot be read.
bool vbkGetFileTime(const std::string& FileName, std::filesystem::file_time_type& Time);
