// The configuration dialog: the animation speed on a slider, and a button that
// opens the About box.
#pragma once

#include "Dialog.h"
#include "SliderCtrl.h"

class CSettingsDlg : public CDialog {
public:
    explicit CSettingsDlg(CWnd* pParent);

    CSliderCtrl m_sliderSpeed;
    // The timer period in milliseconds: set before the run; once the dialog's window
    // is gone it holds the slider's last position.
    int m_nSpeed = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnDestroy();
    void OnAbout();

    DECLARE_MESSAGE_TABLE()
};
