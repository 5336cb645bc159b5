/*
 * Runs one dialog exchange per call, in the direction m_bSaveAndValidate gives. DDX_Text prepares
 * its field through the CDataExchange, which remembers it, so that a refused text can send the
 * focus back there before Fail throws.
 */
#include "toolkit/data_exchange.h"

#include "toolkit/dialog.h"
#include "toolkit/message_box.h"
#include "toolkit/parse_dialog_int.h"
#include "toolkit/toolkit_strings.h"

#include <cstddef>
#include <string>
#include <vector>

CDialogControl* CDataExchange::PrepareCtrl(int nIDC) {
    return m_pDlgWnd->GetControl(nIDC);
}

CDialogControl* CDataExchange::PrepareEditCtrl(int nIDC) {
    // A missing control is remembered as null, so Fail never focuses an earlier field in its
    // place.
    m_pLastEdit = PrepareCtrl(nIDC);
    return m_pLastEdit;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_pLastEdit) {
        m_pLastEdit->SetFocus();
        m_pLastEdit->SendMessage(EM_SETSEL, 0, -1);
    }
    throw Failure{};
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    const std::vector<CDialogControl*> group = pDX->m_pDlgWnd->GetRadioGroup(nIDC);
    // Set before the loop, so it stays -1 when no button is checked.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // With three buttons and value 1, filling checks the second and clears the others; a value of
    // -1 clears all three.
    for (std::size_t index = 0; index < group.size(); ++index) {
        const int place = static_cast<int>(index);
        if (!pDX->m_bSaveAndValidate)
            group[index]->SendMessage(BM_SETCHECK, place == value ? BST_CHECKED : BST_UNCHECKED);
        else if (group[index]->SendMessage(BM_GETCHECK) == BST_CHECKED)
            value = place;
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    CDialogControl* field = pDX->PrepareEditCtrl(nIDC);
    if (!field)
        return;
    // Shared by both calls below, so the box prepared is of the type later shown.
    constexpr UINT kPromptType = MB_OK | MB_ICONEXCLAMATION;
    if (!pDX->m_bSaveAndValidate) {
        field->SetText(std::to_string(value));
        // A field that can refuse its text: the refusal opens without delay.
        PrepareMessageBox(AfxToolkitString(AFX_IDP_PARSE_INT), kPromptType);
        return;
    }
    if (!ParseDialogInt(field->GetText(), value)) {
        ShowMessageBox(pDX->m_pDlgWnd->GetWidget(), AfxToolkitString(AFX_IDP_PARSE_INT), nullptr,
                       kPromptType);
        pDX->Fail();
    }
}
