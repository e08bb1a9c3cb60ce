// Stands in for the platform's path-ellipsis routine: a file name or path
// shortened to a width with "..." in place of what does not fit. The width
// of a text comes from the caller, so the routine works with any font and
// device (a printer page in millimetres as well as a screen in pixels).
#pragma once

#include <functional>
#include <string>

// Path as it fits into Width: whole when it fits; else the start of the
// folders, "..." and the last name with its separator ("C:\Data\...\x.txt");
// when even "..." and the last name do not fit, or there is no separator,
// the start of the text and "..."; empty when not even "..." fits.
std::string vbkCompactPath(const std::string& Path, double Width,
                           const std::function<double(const std::string&)>& Measure);
