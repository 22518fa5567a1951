#pragma once

#include "stdctrls.h"

enum TBitBtnKind { bkCustom, bkOK, bkCancel };

namespace vcl {
inline constexpr Named<TBitBtnKind> bitBtnKinds[] = {{"bkCustom", bkCustom}, {"bkOK", bkOK}, {"bkCancel", bkCancel}};
} // namespace vcl

// A button with an optional picture left of its caption. The OK kind is the
// window's default button and shows a green check; the Cancel kind is its
// cancel button and shows a red cross.
class TBitBtn : public TButton
{
    VCL_CLASS(TBitBtn, TButton)

public:
    explicit TBitBtn(QWidget *parent);

    TBitBtnKind GetKind() const { return kind_; }
    void SetKind(TBitBtnKind kind);
    VCL_PUBLISHED(TBitBtnKind, Kind, GetKind, SetKind, vcl::enumeration(vcl::bitBtnKinds, "button kind"));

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
