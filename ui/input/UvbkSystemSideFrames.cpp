#include "UvbkSystemSideFrames.h"

TvbkSystemFrameMakers& SystemFrameMakers()
{
    static TvbkSystemFrameMakers makers;
    return makers;
}
