// The user's own logo of Quelvor: kept, under its file name, in the
// product's application-data folder; its name is the setting
// "LogoFileName" (only the name part counts, so a stored name never leads
// out of that folder).
#pragma once

#include <string>

class TvbkProductVersionHandler;

// The full name of the stored logo; empty without a logo name.
std::string GetLogoFileName(TvbkProductVersionHandler& PVH, const std::string& LogoFileName);

// Stores the chosen picture as the logo: copies it under its own name into
// the folder (through a temporary file, so that a failed copy keeps the
// present logo), then removes the previous logo file when its name
// differs, and sets LogoFileName. Choosing the stored logo itself changes
// nothing. False when the picture cannot be read or stored; LogoFileName
// and the stored logo then stay.
bool SetLogo(TvbkProductVersionHandler& PVH, std::string& LogoFileName, const std::string& ChosenFile);
