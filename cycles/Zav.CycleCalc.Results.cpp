#include "Zav.CycleCalc.Results.h"

#include "Zav.Base.BlockPool.h"
#include "Zav.Base.PlatformExceptions.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <string>

void TStatePoints::OutOfRange(int Index)
{
    throw EArgumentOutOfRangeException("State point index " + std::to_string(Index) + " outside 1..35");
}

void* TvbkPackResults::operator new(std::size_t Size)
{
    return PooledNew<TvbkPackResults>(Size);
}

void TvbkPackResults::operator delete(void* P, std::size_t Size) noexcept
{
    PooledDelete<TvbkPackResults>(P, Size);
}

TvbkPackResults::TvbkPackResults()
{
    H.Fill(StatePointUnset);
    T.Fill(StatePointUnset);
    P.Fill(StatePointUnset);
    mDot.Fill(0.0);
}

namespace {

// The fields a copy by Assign leaves as they were in the target: the
// inputs but the two capacity arrays and TEndHrK, and six results.
struct TNotAssigned {
    double TeK, TeItK, DTshSuc, DTshSucAdd, DTshEvi, DTshSucIT, DTshSucITAdd, DTshMax, pInjPaMax, DTshIhx, DTsc,
        DTpinchEcon, EtaT, Volt, DTrefDesup, DpSuc, DpDisc, DpLiq;
    TvbkAmb EvapAmb, CondAmb;
    double pSucIT, hLiqCalc, WBackupHeater, QeStar_it, COPStar_it, ICur_it;

    explicit TNotAssigned(const TvbkPackResults& R)
        : TeK(R.TeK), TeItK(R.TeItK), DTshSuc(R.DTshSuc), DTshSucAdd(R.DTshSucAdd), DTshEvi(R.DTshEvi),
          DTshSucIT(R.DTshSucIT), DTshSucITAdd(R.DTshSucITAdd), DTshMax(R.DTshMax), pInjPaMax(R.pInjPaMax),
          DTshIhx(R.DTshIhx), DTsc(R.DTsc), DTpinchEcon(R.DTpinchEcon), EtaT(R.EtaT), Volt(R.Volt),
          DTrefDesup(R.DTrefDesup), DpSuc(R.DpSuc), DpDisc(R.DpDisc), DpLiq(R.DpLiq), EvapAmb(R.EvapAmb),
          CondAmb(R.CondAmb), pSucIT(R.pSucIT), hLiqCalc(R.hLiqCalc), WBackupHeater(R.WBackupHeater),
          QeStar_it(R.QeStar_it), COPStar_it(R.COPStar_it), ICur_it(R.ICur_it)
    {
    }
    // The values of a new record.
    TNotAssigned() : TNotAssigned(TvbkPackResults()) {}

    void Into(TvbkPackResults& R) const
    {
        R.TeK = TeK;
        R.TeItK = TeItK;
        R.DTshSuc = DTshSuc;
        R.DTshSucAdd = DTshSucAdd;
        R.DTshEvi = DTshEvi;
        R.DTshSucIT = DTshSucIT;
        R.DTshSucITAdd = DTshSucITAdd;
        R.DTshMax = DTshMax;
        R.pInjPaMax = pInjPaMax;
        R.DTshIhx = DTshIhx;
        R.DTsc = DTsc;
        R.DTpinchEcon = DTpinchEcon;
        R.EtaT = EtaT;
        R.Volt = Volt;
        R.DTrefDesup = DTrefDesup;
        R.DpSuc = DpSuc;
        R.DpDisc = DpDisc;
        R.DpLiq = DpLiq;
        R.EvapAmb = EvapAmb;
        R.CondAmb = CondAmb;
        R.pSucIT = pSucIT;
        R.hLiqCalc = hLiqCalc;
        R.WBackupHeater = WBackupHeater;
        R.QeStar_it = QeStar_it;
        R.COPStar_it = COPStar_it;
        R.ICur_it = ICur_it;
    }
};

// The fields Assign keeps, as a new record holds them.
const TNotAssigned& Fresh()
{
    static const TNotAssigned fresh;
    return fresh;
}

}  // namespace

TvbkPackResults::TvbkPackResults(const TvbkPackResults& Source, TStoredCopy) : TvbkPackResults(Source)
{
    Fresh().Into(*this);
}

void TvbkPackResults::Assign(const TvbkPackResults& APackResults)
{
    if (&APackResults == this)
        return;
    const TNotAssigned kept(*this);
    *this = APackResults;
    kept.Into(*this);
}

void TvbkPackResults::ZeroEnergy(double TCondAmb)
{
    TAmbCalc = TCondAmb;
    // Every energy, flow and state figure at once (one store each).
    TEndHrK = VDisp = VSuc = mDotComp = mDotSuc = mDotInj = mDotEvap = mDotEvapLT = pSuc = pInj = pDisc = pLiq =
        pRatio = pInjOpt = WComp = Qe = Qc = QeStar = QComp = QDesup = QSubCool = QeSup = QLiqSubc =
        QeSucAccum = f_Q = ICur = TDisc = TeCalc = TsucCalc = TdSatCalc = TcCalc = PgcCalc = TgoCalc = TLiquid =
        TInterm = EtaIs = EtaVol = EtaVolInj = COPCarnot = EtaHP = COP = COSP = COPStar = EER = EERS = EERStar =
        PackCompCap = DpLiqMax = EtaTCalc = WCondTot = WCondFan = WCondPump = WEvapTot = WEvapFan = WEvapPump =
        CondCap = EvapCap = QHeatRecovery = LG = LG_max = mWater = mwDesign = VAir = I_in = I_out = w_in =
        w_out = T_wi = T_wo = Ta_out = EtaSat = PackCompCap_it = EtaIs_it = EtaVol_it = VDisp_it = VSuc_it =
        f_q_it = WComp_it = QComp_it = mDotComp_it = Qe_it = COP_it = x_int = r = PLift = PEvap = EtaE =
        EtaE2021 = HgcIn = HcPseudo = HgcOut = TgcIn = TcPseudo = TgcOut = TgcPP = HgcPP = TCondSupply =
        TCondReturn = TEvapSupply = TEvapReturn = dTinnerPP = 0.0;
    H.Fill(StatePointUnset);
    T.Fill(StatePointUnset);
    P.Fill(StatePointUnset);
    mDot.Fill(0.0);
}

namespace {

// The bytes from First up to (not including) Last, two members of a record.
bool SameBytes(const void* First, const void* Last, const void* OtherFirst)
{
    const auto n = static_cast<std::size_t>(static_cast<const char*>(Last) - static_cast<const char*>(First));
    return std::memcmp(First, OtherFirst, n) == 0;
}

std::uint64_t Mix(std::uint64_t H, double V)
{
    std::uint64_t bits;
    std::memcpy(&bits, &V, sizeof bits);
    return (H ^ bits) * 0x100000001b3ull;
}

}  // namespace

// The numbers of a record lie in two unbroken runs of doubles (TeK to
// Volt, TEndHrK to TEvapReturn) between the per-compressor arrays.
bool TvbkPackResults::SameBits(const TvbkPackResults& Other) const
{
    return SameBytes(&TeK, &CompCap, &Other.TeK) && CompCap.SameBits(Other.CompCap) &&
           CompCap_it.SameBits(Other.CompCap_it) && SameBytes(&TEndHrK, &CompStatus, &Other.TEndHrK) &&
           CompStatus.SameBits(Other.CompStatus) && CompStatus_it.SameBits(Other.CompStatus_it) &&
           CompSpeed.SameBits(Other.CompSpeed) && CompSpeed_it.SameBits(Other.CompSpeed_it) &&
           nIter == Other.nIter;
}

// A handful of fields that tell the records of different hours apart: the
// efficiencies among them, since records of the same powers and heats can
// still differ in those.
std::uint64_t TvbkPackResults::BitsHash() const
{
    return HashOfFields(CondAmb.Tdry);
}

std::uint64_t TvbkPackResults::StoredCopyBitsHash() const
{
    return HashOfFields(Fresh().CondAmb.Tdry);
}

std::uint64_t TvbkPackResults::HashOfFields(double CondAmbTdry) const
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (double v : {CondAmbTdry, TAmbCalc, WComp, Qe, Qc, pDisc, EER, COP, COSP, EERS, QeSup, TgcPP, WCondFan})
        h = Mix(h, v);
    return h ^ (h >> 29) ^ static_cast<std::uint64_t>(nIter);
}

// The fields Assign copies lie in the runs of SameBits but for TeK to Volt,
// DTrefDesup to CondAmb and six results; the copy holds a new record's
// values in those.
bool TvbkPackResults::SameBitsAsStoredCopy(const TvbkPackResults& Live) const
{
    const TNotAssigned mine(*this);
    if (std::memcmp(&mine, &Fresh(), sizeof mine) != 0)
        return false;
    if (!(CompCap.SameBits(Live.CompCap) && CompCap_it.SameBits(Live.CompCap_it) &&
          CompStatus.SameBits(Live.CompStatus) && CompStatus_it.SameBits(Live.CompStatus_it) &&
          CompSpeed.SameBits(Live.CompSpeed) && CompSpeed_it.SameBits(Live.CompSpeed_it) && nIter == Live.nIter &&
          SameBytes(&TEndHrK, &DTrefDesup, &Live.TEndHrK)))
        return false;
    // From the end of CondAmb to the arrays, around the six results.
    static const std::array<std::size_t, 7> cuts = [] {
        const TvbkPackResults r;
        const auto at = [&](const void* P) {
            return static_cast<std::size_t>(static_cast<const char*>(P) - reinterpret_cast<const char*>(&r));
        };
        std::array<std::size_t, 7> c{at(&r.pSucIT),    at(&r.hLiqCalc),   at(&r.WBackupHeater), at(&r.QeStar_it),
                                     at(&r.COPStar_it), at(&r.ICur_it),   at(&r.CompStatus)};
        std::sort(c.begin(), c.end() - 1);
        return c;
    }();
    const char* a = reinterpret_cast<const char*>(this);
    const char* b = reinterpret_cast<const char*>(&Live);
    std::size_t from = static_cast<std::size_t>(reinterpret_cast<const char*>(&CondAmb + 1) - a);
    for (std::size_t k = 0; k < cuts.size(); ++k) {
        if (std::memcmp(a + from, b + from, cuts[k] - from) != 0)
            return false;
        from = cuts[k] + sizeof(double);
    }
    return true;
}
