#pragma once

#include "stdctrls.h"

enum TBitBtnKind { bkCustom, bkOK, bkCancel };

// A button with an optional picture left of its caption. The OK kind is the
// window's default button and shows a green check; the Cancel kind is its
// cancel button and shows a red cross.
class TBitBtn : public TButton
{
public:
    explicit TBitBtn(QWidget *parent);

    TBitBtnKind GetKind() const { return kind_; }
    void SetKind(const TBitBtnKind &kind);
    Property<&TBitBtn::GetKind, &TBitBtn::SetKind> Kind{this};

    static const vcl::PropertyTable &propertyTable();
    const vcl::PropertyTable &properties() const override { return propertyTable(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TBitBtnKind kind_ = bkCustom;
    bool glyphPending_ = false;
};

namespace vcl {
// The pictures of the OK and Cancel kinds, 18 x 18, with a greyed one for
// the disabled state.
QIcon bitBtnGlyph(TBitBtnKind kind);
} // namespace vcl
