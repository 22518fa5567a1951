#pragma once

// A small form for the layer's tests: a few controls of each kind, handlers
// that record what happened, and its description given as text.

#include <vcl/buttons.h>
#include <vcl/extctrls.h>
#include <vcl/formreader.h>
#include <vcl/forms.h>
#include <vcl/stdctrls.h>

#include <QStringList>

class TTestForm : public TForm
{
public:
    TButton *first = nullptr;
    TEdit *edit = nullptr;
    TButton *second = nullptr;
    TRadioGroup *frame = nullptr;
    TLabel *label = nullptr;
    TStaticText *text = nullptr;

    QStringList log;

    void firstClick(TObject *) { log << QStringLiteral("first"); }
    void secondClick(TObject *) { log << QStringLiteral("second"); }
    void firstMouseMove(TObject *, TShiftState, int X, int Y) { log << QStringLiteral("move %1,%2").arg(X).arg(Y); }
    void FormCreate(TObject *) { log << QStringLiteral("create"); }

    explicit TTestForm(TComponent *Owner, const QString &description = QStringLiteral("Broken.dfm"))
        : TForm(Owner, description)
    {}

    // Builds the form from a description's text.
    void read(const QByteArray &text) { vcl::FormReader(*this).readText(QStringLiteral("test.dfm"), text); }

protected:
    void publish(vcl::Published &published) override
    {
        published.field("first", first);
        published.field("edit", edit);
        published.field("second", second);
        published.field("frame", frame);
        published.field("label", label);
        published.field("text", text);
        published.method("firstClick", &TTestForm::firstClick);
        published.method("secondClick", &TTestForm::secondClick);
        published.method("firstMouseMove", &TTestForm::firstMouseMove);
        published.method("FormCreate", &TTestForm::FormCreate);
    }
};

// The test form's description: the frame first, as the arrow keys' order
// starts with it; the focus order comes from TabOrder.
inline const QByteArray kTestForm = R"(object Test: TTestForm
  Left = 100
  Top = 80
  Caption = 'Zkouška ''1'''
  ClientWidth = 300
  ClientHeight = 200
  Color = clWhite
  Font.Height = -11
  Font.Name = 'DejaVu Sans'
  Font.Style = [fsBold]
  OnCreate = FormCreate
  object frame: TRadioGroup
    Left = 4
    Top = 4
    Width = 200
    Height = 100
    Caption = 'Rámeček'
    TabOrder = 3
  end
  object first: TButton
    Left = 10
    Top = 20
    Width = 75
    Height = 25
    Caption = 'První'
    Default = True
    TabOrder = 0
    OnClick = firstClick
    OnMouseMove = firstMouseMove
  end
  object edit: TEdit
    Left = 10
    Top = 50
    Width = 120
    Height = 21
    TabOrder = 1
    Text = 'text'
  end
  object second: TButton
    Left = 100
    Top = 20
    Width = 75
    Height = 25
    Caption = 'Druhé'
    Cancel = True
    TabOrder = 2
    OnClick = secondClick
  end
  object label: TLabel
    Left = 10
    Top = 120
    Caption = '&Ano && ne'
    Font.Color = clRed
    Font.Height = -20
    Font.Name = 'DejaVu Sans'
    ParentFont = False
  end
  object text: TStaticText
    Left = 10
    Top = 160
    Caption = 'Statický'
    TabOrder = 4
  end
end
)";
