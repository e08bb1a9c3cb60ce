// The internal numbers of the registered fluids that answer property
// calls: every one but hydrogen (R702), which offers its equation of state
// alone.
#pragma once

#include "CRefrigWrapper.h"

#include <vector>

inline std::vector<int> AnsweringFluids()
{
    std::vector<int> N;
    for (int I = 1; I <= RefrigWrapperBuiltInCount; ++I)
        if (RefrigerantRegistryClass(I)->RNumber() != "R702")
            N.push_back(I);
    return N;
}
