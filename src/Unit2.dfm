object Form2: TForm2
  Left = 533
  Top = 412
  BorderIcons = []
  BorderStyle = bsSingle
  Caption = 'Možnosti programu Kvirdla 1.0'
  ClientHeight = 257
  ClientWidth = 249
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poDesigned
  Visible = False
  PixelsPerInch = 96
  TextHeight = 13
  object RadioGroup1: TRadioGroup
    Left = 8
    Top = 8
    Width = 233
    Height = 113
    Caption = 'Barvy'
    TabOrder = 8
  end
  object OK: TBitBtn
    Left = 8
    Top = 224
    Width = 75
    Height = 25
    Caption = 'OK'
    Kind = bkOK
    TabOrder = 0
    OnClick = OKClick
  end
  object Storno: TBitBtn
    Left = 88
    Top = 224
    Width = 75
    Height = 25
    Caption = 'Storno'
    Kind = bkCancel
    TabOrder = 1
    OnClick = StornoClick
  end
  object BitBtn2: TBitBtn
    Left = 168
    Top = 224
    Width = 75
    Height = 25
    Caption = 'Použít'
    TabOrder = 2
    OnClick = BitBtn2Click
  end
  object RadioGroup3: TRadioGroup
    Left = 8
    Top = 128
    Width = 233
    Height = 89
    Caption = 'Vlastní otázka'
    TabOrder = 9
  end
  object Edit1: TEdit
    Left = 16
    Top = 144
    Width = 137
    Height = 21
    TabOrder = 3
    Text = 'Učím se dobře?'
  end
  object SpinEdit1: TSpinEdit
    Left = 160
    Top = 144
    Width = 73
    Height = 59
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -43
    Font.Name = 'Arial'
    Font.Style = []
    MaxValue = 99
    MinValue = 0
    ParentFont = False
    TabOrder = 4
    Value = 85
  end
  object StaticText1: TStaticText
    Left = 160
    Top = 128
    Width = 41
    Height = 17
    Caption = 'Velikost'
    FocusControl = SpinEdit1
    TabOrder = 10
  end
  object StaticText2: TStaticText
    Left = 16
    Top = 168
    Width = 96
    Height = 17
    Caption = 'Vlastní poděkování'
    FocusControl = Edit2
    TabOrder = 11
  end
  object Edit2: TEdit
    Left = 16
    Top = 184
    Width = 137
    Height = 21
    TabOrder = 5
    Text = 'Děkuji'
  end
  object barva_edit: TColorBox
    Left = 16
    Top = 40
    Width = 209
    Height = 22
    Selected = clBtnFace
    Style = [cbStandardColors, cbExtendedColors, cbSystemColors]
    ItemHeight = 16
    TabOrder = 6
  end
  object StaticText3: TStaticText
    Left = 16
    Top = 24
    Width = 67
    Height = 17
    Caption = 'Barva pozadí'
    FocusControl = barva_edit
    TabOrder = 12
  end
  object textb_edit: TColorBox
    Left = 16
    Top = 88
    Width = 209
    Height = 22
    Selected = clBlack
    Style = [cbStandardColors, cbExtendedColors, cbSystemColors]
    ItemHeight = 16
    TabOrder = 7
  end
  object StaticText4: TStaticText
    Left = 16
    Top = 72
    Width = 58
    Height = 17
    Caption = 'Barva textu'
    FocusControl = textb_edit
    TabOrder = 13
  end
end
