// The registry of the built-in fluids: internal number to fluid class.
#include "CRefrigWrapper.h"

#include "CCAS_554_12_1.h"
#include "CRefrigR11.h"
#include "CRefrigR113.h"
#include "CRefrigR114.h"
#include "CRefrigR1150.h"
#include "CRefrigR12.h"
#include "CRefrigR123.h"
#include "CRefrigR1233zde.h"
#include "CRefrigR1234yf.h"
#include "CRefrigR1234zee.h"
#include "CRefrigR1270.h"
#include "CRefrigR13.h"
#include "CRefrigR134a.h"
#include "CRefrigR14.h"
#include "CRefrigR152a.h"
#include "CRefrigR170.h"
#include "CRefrigR21.h"
#include "CRefrigR22.h"
#include "CRefrigR23.h"
#include "CRefrigR290.h"
#include "CRefrigR32.h"
#include "CRefrigR401A.h"
#include "CRefrigR401B.h"
#include "CRefrigR401C.h"
#include "CRefrigR402A.h"
#include "CRefrigR402B.h"
#include "CRefrigR404A.h"
#include "CRefrigR406A.h"
#include "CRefrigR407A.h"
#include "CRefrigR407B.h"
#include "CRefrigR407C.h"
#include "CRefrigR407F.h"
#include "CRefrigR408A.h"
#include "CRefrigR409A.h"
#include "CRefrigR410A.h"
#include "CRefrigR410B.h"
#include "CRefrigR448A.h"
#include "CRefrigR449A.h"
#include "CRefrigR450A.h"
#include "CRefrigR452B.h"
#include "CRefrigR454B.h"
#include "CRefrigR454C.h"
#include "CRefrigR455A.h"
#include "CRefrigR50.h"
#include "CRefrigR500.h"
#include "CRefrigR502.h"
#include "CRefrigR507A.h"
#include "CRefrigR508A.h"
#include "CRefrigR508B.h"
#include "CRefrigR513A.h"
#include "CRefrigR515B.h"
#include "CRefrigR600.h"
#include "CRefrigR600a.h"
#include "CRefrigR601.h"
#include "CRefrigR702.h"
#include "CRefrigR717.h"
#include "CRefrigR718.h"
#include "CRefrigR728.h"
#include "CRefrigR729.h"
#include "CRefrigR732.h"
#include "CRefrigR740.h"
#include "CRefrigR744.h"
#include "CRefrigRC318.h"

namespace {

using TRegistryEntry = const TRefrigerantClass& (*)();

// Row N - 1 holds the class of internal number N.
constexpr TRegistryEntry RefrigerantRegistry[RefrigWrapperBuiltInCount] = {
    &RefrigerantClassOf<TRefrigR12>,       // 1
    &RefrigerantClassOf<TRefrigR22>,       // 2
    &RefrigerantClassOf<TRefrigR502>,      // 3
    &RefrigerantClassOf<TRefrigR134a>,     // 4
    &RefrigerantClassOf<TRefrigR717>,      // 5
    &RefrigerantClassOf<TRefrigR11>,       // 6
    &RefrigerantClassOf<TRefrigR290>,      // 7
    &RefrigerantClassOf<TRefrigR600>,      // 8
    &RefrigerantClassOf<TRefrigR600a>,     // 9
    &RefrigerantClassOf<TRefrigR152a>,     // 10
    &RefrigerantClassOf<TRefrigR744>,      // 11
    &RefrigerantClassOf<TRefrigR401A>,     // 12
    &RefrigerantClassOf<TRefrigR401B>,     // 13
    &RefrigerantClassOf<TRefrigR401C>,     // 14
    &RefrigerantClassOf<TRefrigR402A>,     // 15
    &RefrigerantClassOf<TRefrigR402B>,     // 16
    &RefrigerantClassOf<TRefrigR404A>,     // 17
    &RefrigerantClassOf<TRefrigR407A>,     // 18
    &RefrigerantClassOf<TRefrigR407B>,     // 19
    &RefrigerantClassOf<TRefrigR407C>,     // 20
    &RefrigerantClassOf<TRefrigR410A>,     // 21
    &RefrigerantClassOf<TRefrigR410B>,     // 22
    &RefrigerantClassOf<TRefrigR718>,      // 23
    &RefrigerantClassOf<TRefrigR23>,       // 24
    &RefrigerantClassOf<TRefrigR408A>,     // 25
    &RefrigerantClassOf<TRefrigR409A>,     // 26
    &RefrigerantClassOf<TRefrigR508A>,     // 27
    &RefrigerantClassOf<TRefrigR406A>,     // 28
    &RefrigerantClassOf<TRefrigR13>,       // 29
    &RefrigerantClassOf<TRefrigR14>,       // 30
    &RefrigerantClassOf<TRefrigR21>,       // 31
    &RefrigerantClassOf<TRefrigR113>,      // 32
    &RefrigerantClassOf<TRefrigR114>,      // 33
    &RefrigerantClassOf<TRefrigR500>,      // 34
    &RefrigerantClassOf<TRefrigRC318>,     // 35
    &RefrigerantClassOf<TRefrigR507A>,     // 36
    &RefrigerantClassOf<TRefrigR123>,      // 37
    &RefrigerantClassOf<TRefrigR1270>,     // 38
    &RefrigerantClassOf<TRefrigR1150>,     // 39
    &RefrigerantClassOf<TRefrigR170>,      // 40
    &RefrigerantClassOf<TRefrigR740>,      // 41
    &RefrigerantClassOf<TRefrigR728>,      // 42
    &RefrigerantClassOf<TRefrigR732>,      // 43
    &RefrigerantClassOf<TRefrigR729>,      // 44
    &RefrigerantClassOf<TRefrigR50>,       // 45
    &RefrigerantClassOf<TRefrigR508B>,     // 46
    &RefrigerantClassOf<TCAS_554_12_1>,    // 47
    &RefrigerantClassOf<TRefrigR601>,      // 48
    &RefrigerantClassOf<TRefrigR407F>,     // 49
    &RefrigerantClassOf<TRefrigR702>,      // 50
    &RefrigerantClassOf<TRefrigR1234yf>,   // 51
    &RefrigerantClassOf<TRefrigR454B>,     // 52
    &RefrigerantClassOf<TRefrigR1234zee>,  // 53
    &RefrigerantClassOf<TRefrigR448A>,     // 54
    &RefrigerantClassOf<TRefrigR449A>,     // 55
    &RefrigerantClassOf<TRefrigR513A>,     // 56
    &RefrigerantClassOf<TRefrigR32>,       // 57
    &RefrigerantClassOf<TRefrigR450A>,     // 58
    &RefrigerantClassOf<TRefrigR1233zde>,  // 59
    &RefrigerantClassOf<TRefrigR452B>,     // 60
    &RefrigerantClassOf<TRefrigR454C>,     // 61
    &RefrigerantClassOf<TRefrigR455A>,     // 62
    &RefrigerantClassOf<TRefrigR515B>,     // 63
};

}  // namespace

// The class is found by position alone, so the order of the rows fixes the numbering. Number 5
// reads row 4 and gives TRefrigR717; number 47 reads row 46 and gives TCAS_554_12_1. The numbers
// do not follow the fluid names (1 is TRefrigR12, 6 is TRefrigR11), so sorting the rows or
// inserting one in the middle would hand existing numbers other classes. A new fluid goes at the
// end, together with a higher RefrigWrapperBuiltInCount. A number outside the table gives null,
// which the caller has to check before using the result.
const TRefrigerantClass* RefrigerantRegistryClass(int N)
{
    // Both ends are tested before the subtraction below: 0 would otherwise read row -1, while
    // RefrigWrapperBuiltInCount itself is valid and reads the last row. The test relies on the
    // table being full. The array has a fixed size, so a row too many does not compile, but a row
    // too few does, and it leaves a null pointer at the end that this test would let through to
    // the call below.
    if (N < 1 || N > RefrigWrapperBuiltInCount)
        return nullptr;
    // Only a function pointer is copied here. The table is constexpr and names functions rather
    // than class objects, so it is ready before any dynamic initialisation runs, and a lookup
    // calls the function of just the one fluid asked for.
    const TRegistryEntry Entry = RefrigerantRegistry[N - 1];
    // The function returns a reference, and its address is passed on. The lookup itself allocates
    // nothing, so the caller does not own the result and must not delete it.
    return &Entry();
}
