#pragma once
// A device context: drawing on a window through a QPainter.
// (Drawing operations to be completed.)

#include "toolkit/types.h"

#include <QPainter>
#include <memory>

class CWnd;

class CDC {
  public:
    explicit CDC(QPainter* painter) : m_pPainter(painter) {}
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    QPainter* GetPainter() const { return m_pPainter; }

  protected:
    QPainter* m_pPainter;
};

// The device context of a window's painting, in its client coordinates.
class CPaintDC : public CDC {
  public:
    explicit CPaintDC(CWnd* pWnd);

  private:
    std::unique_ptr<QPainter> m_painter;
};
