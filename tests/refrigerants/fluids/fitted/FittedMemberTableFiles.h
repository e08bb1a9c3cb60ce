// The thinned reference tables of the fitted members below
// tests/data/fluids/fitted/<member>/, the member's R-number without
// parentheses naming its folder.
#pragma once

#include "TestSupport.h"

#include <string>

inline std::string FittedMemberTableFolder(const std::string& RNumber)
{
    std::string s;
    for (char c : RNumber)
        if (c != '(' && c != ')')
            s += c;
    return s;
}

inline testsupport::CsvTable ReadFittedMemberTable(const std::string& RNumber, const std::string& File)
{
    return testsupport::ReadCsvTable(
        testsupport::Fixture("fluids/fitted/" + FittedMemberTableFolder(RNumber) + "/" + File));
}
