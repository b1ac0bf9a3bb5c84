#include "SettingsDlg.h"
#include "SpeedSetting.h"
#include "resource.h"

namespace {

const int kLineSize = 1;
const int kPageSize = 10;
const int kTicFrequency = 10;

} // namespace

BEGIN_MESSAGE_TABLE(CSettingsDlg, CDialog)
ON_DESTROY()
ON_CLICKED(IDC_BUTTON_ABOUT, OnAbout)
END_MESSAGE_TABLE()

CSettingsDlg::CSettingsDlg(CWnd* pParent) : CDialog(IDD_SETTINGS, pParent) {}

void CSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    ExchangeControl(pDX, IDC_SLIDER_SPEED, m_sliderSpeed);
}

BOOL CSettingsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_sliderSpeed.SetRangeMin(kFastestSpeed, FALSE);
    m_sliderSpeed.SetRangeMax(kSlowestSpeed, FALSE);
    m_sliderSpeed.SetLineSize(kLineSize);
    m_sliderSpeed.SetPageSize(kPageSize);
    m_sliderSpeed.SetTicFreq(kTicFrequency);
    m_sliderSpeed.SetPos(m_nSpeed);
    return TRUE;
}

// Takes the slider's position after Cancel too: the caller decides by the run's
// result whether to store it.
void CSettingsDlg::OnDestroy() {
    Default();
    m_nSpeed = m_sliderSpeed.GetPos();
}

// Posted, not sent, so that the About box opens once the click has been handled.
// No table of the dialog takes the command: it is routed on to the application.
void CSettingsDlg::OnAbout() {
    PostMessage(WM_COMMAND, ID_APP_ABOUT, 0);
}
