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

void CSettingsDlg::OnDestroy() {
    Default();
    m_nSpeed = m_sliderSpeed.GetPos();
}

void CSettingsDlg::OnAbout() {
    PostMessage(WM_COMMAND, ID_APP_ABOUT, 0);
}
