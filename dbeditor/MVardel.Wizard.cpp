// The main window's side of the compressor wizard: the dialogs it keeps for
// the run.
#include "MVardel.h"

#include "DCalcDisplacement.h"
#include "DLoadEnvelope.h"
#include "DNewCompressor.h"
#include "DSelectWindow.h"

void TMainVardel::CreateWizardDialogs()
{
    CalcDisplacementDlg = new TCalcDisplacementDlg(this);
    SelectWindowDlg = new TSelectWindowDlg(this);
    LoadEnvelopeDlg = new TLoadEnvelopeDlg(Handler(), this);
    NewCompressorDlg =
        new TNewCompressorDlg(Handler(), this, SelectWindowDlg, LoadEnvelopeDlg, CalcDisplacementDlg);
}
