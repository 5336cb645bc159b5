// Must not compile: OnCreate returns void, but WM_CREATE handlers return int.
#include "toolkit/wnd.h"

class BadWindow : public CWnd {
  public:
    void OnCreate(LPCREATESTRUCT) {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BadWindow, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()
