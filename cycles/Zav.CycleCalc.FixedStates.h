// The states a cycle calculation takes from an hour's fixed inputs alone
// (the evaporating temperature and its superheats, the receiver's and the
// parallel suction's temperatures): the capacity-step and outlet-fit loops
// run the cycle several times an hour with those unchanged, and each run
// would ask the fluid for them again.
//
// Each slot keeps the last answer of one property call of the cycle (the
// same operation with the same constant arguments every time) by its two
// inputs, compared to the bit, for as long as the wrapper answers as
// before (TRefrigerantWrapper::AnswerState: the same fluid in the same
// state with the same units; nothing is kept under the outside library).
// An answer taken from a slot is the one the fluid would give again, so no
// result changes. A call that raises keeps nothing and raises again the
// next time.
#pragma once

#include "CRefrigWrapper.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

template <std::size_t NSlots>
class TCycleFixedStates {
public:
    // At the start of every cycle: forgets every slot when the wrapper's
    // answer state is not the one they were kept in.
    void Begin(const TRefrigerantWrapper& Refrig)
    {
        const TRefrigerantWrapper::TAnswerState state = Refrig.AnswerState();
        if (state == FState)
            return;
        FState = state;
        for (TSlot& slot : FSlots)
            slot.Used = false;
    }

    // The answer of slot Slot for the inputs A and B: the kept one, or
    // Compute() (kept unless it raises).
    template <class TCompute>
    double Get(std::size_t Slot, double A, double B, TCompute&& Compute)
    {
        TSlot& slot = FSlots[Slot];
        const std::uint64_t a = std::bit_cast<std::uint64_t>(A);
        const std::uint64_t b = std::bit_cast<std::uint64_t>(B);
        if (slot.Used && slot.A == a && slot.B == b)
            return slot.Value;
        const double value = Compute();
        if (FState.Pure)
            slot = TSlot{true, a, b, value};
        return value;
    }

private:
    struct TSlot {
        bool Used = false;
        std::uint64_t A = 0;
        std::uint64_t B = 0;
        double Value = 0.0;
    };
    TRefrigerantWrapper::TAnswerState FState;
    std::array<TSlot, NSlots> FSlots{};
};
