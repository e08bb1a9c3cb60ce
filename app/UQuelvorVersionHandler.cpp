#include "UQuelvorVersionHandler.h"

#include "CvbkProductVersionHandler.h"
#include "Zav.Base.ReplacingWriter.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string NamePart(const std::string& Name)
{
    const std::string name = fs::path(Name).filename().string();
    return (name == "." || name == "..") ? std::string() : name;
}

}  // namespace

std::string GetLogoFileName(TvbkProductVersionHandler& PVH, const std::string& LogoFileName)
{
    const std::string name = NamePart(LogoFileName);
    if (name.empty())
        return std::string();
    return (fs::path(PVH.ProductAppDataDir()) / name).string();
}

bool SetLogo(TvbkProductVersionHandler& PVH, std::string& LogoFileName, const std::string& ChosenFile)
{
    const std::string newName = NamePart(ChosenFile);
    if (newName.empty())
        return false;
    std::error_code ec;
    const std::string current = GetLogoFileName(PVH, LogoFileName);
    if (!current.empty() && fs::exists(current, ec) && fs::equivalent(ChosenFile, current, ec))
        return true;
    std::string bytes;
    {
        std::ifstream in(ChosenFile, std::ios::binary);
        if (!in)
            return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad())
            return false;
    }
    const fs::path target = fs::path(PVH.ProductAppDataDir()) / newName;
    try {
        vbkWriteReplacing(target, bytes);
    } catch (const std::exception&) {
        return false;
    }
    if (!current.empty() && NamePart(LogoFileName) != newName)
        fs::remove(current, ec);
    LogoFileName = newName;
    return true;
}
