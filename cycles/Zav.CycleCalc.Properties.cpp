/*
 * Answers temperature and volume from enthalpy and pressure out of a per-thread memo, and asks the
 * fluid only when the exact request is not kept.
 */
#include "Zav.CycleCalc.Properties.h"

#include "CPropertyMemo.h"

namespace {

// The identity of the operation in the thread's kept answers.
const char FluidTVHPTag = 0;

thread_local TPropertyMemo KeptFluidStates;

}  // namespace

void CycleFluidTVHP(TRefrigerantWrapper& Refrig, double H, double P, double& T, double& V, std::uint8_t Branch,
                    double TGuess, double VGuess)
{
    TRefrigerant* fluid = Refrig.Refrigerant.get();
    if (!fluid)
        throw EMathError(TMathErrorKind::InvalidOp, "Refrigerant property not defined");
    TPropertyMemo::TKey key;
    key.Op[0] = reinterpret_cast<std::uintptr_t>(&FluidTVHPTag);
    // The state stamp is part of the key, so answers kept under another stamp no longer match.
    key.Stamp = fluid->StateStamp();
    key.In[0] = TPropertyMemo::Bits(H);
    key.In[1] = TPropertyMemo::Bits(P);
    key.In[2] = Branch;
    key.In[3] = TPropertyMemo::Bits(TGuess);
    key.In[4] = TPropertyMemo::Bits(VGuess);
    key.Seal();
    if (KeptFluidStates.Find(key, T, V))
        return;
    fluid->TVHP(H, P, T, V, Branch, TGuess, VGuess);
    // Both checks precede Keep, so an undefined value raises and is never stored.
    CycleProp(T);
    CycleProp(V);
    KeptFluidStates.Keep(key, T, V);
}
