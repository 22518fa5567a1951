object Test: TLabelForm
  Caption = 'Okno'
  ClientWidth = 300
  ClientHeight = 200
  Font.Height = -11
  Font.Name = 'DejaVu Sans'
  object frame: TRadioGroup
    Left = 8
    Top = 8
    Width = 200
    Height = 100
    Caption = 'Rámeček'
  end
  object inFrame: TEdit
    Left = 16
    Top = 24
    Width = 100
    Height = 21
  end
  object sizeText: TStaticText
    Left = 120
    Top = 24
    Caption = '&Velikost'
    FocusControl = size
  end
  object size: TSpinEdit
    Left = 120
    Top = 40
    Width = 60
    Height = 40
    MinValue = 0
    MaxValue = 99
    Value = 85
  end
  object title: TLabel
    Left = 8
    Top = 120
    Caption = 'Otázka && odpověď'
  end
  object outside: TEdit
    Left = 8
    Top = 150
    Width = 100
    Height = 21
  end
  object colour: TColorBox
    Left = 120
    Top = 150
    Width = 120
    Height = 22
    Selected = clBtnFace
  end
end
