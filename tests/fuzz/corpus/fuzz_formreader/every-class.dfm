object Test: TForm1
  Left = 10
  Top = 20
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Zkouška ''1'''
  ClientHeight = 200
  ClientWidth = 300
  Color = clWhite
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = [fsBold]
  Position = poDesigned
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 8
    Top = 8
    Caption = '&Ano && ne'
    Font.Height = -20
    ParentFont = False
  end
  object Button1: TButton
    Left = 10
    Top = 40
    Width = 75
    Height = 25
    Caption = 'Zavřít'
    Default = True
    TabOrder = 0
    OnClick = Button1Click
  end
  object ano: TBitBtn
    Left = 90
    Top = 40
    Width = 75
    Height = 25
    Caption = 'Ano'
    TabOrder = 1
    OnClick = anoClick
    OnMouseMove = anoMouseMove
    Kind = bkOK
  end
  object Edit1: TEdit
    Left = 10
    Top = 70
    Width = 120
    Height = 21
    TabOrder = 2
    Text = 'text'
  end
  object SpinEdit1: TSpinEdit
    Left = 10
    Top = 100
    Width = 50
    Height = 22
    MaxValue = 200
    MinValue = 1
    TabOrder = 3
    Value = 12
  end
  object RadioGroup1: TRadioGroup
    Left = 150
    Top = 70
    Width = 100
    Height = 60
    Caption = 'Rámeček'
    TabOrder = 4
  end
  object StaticText1: TStaticText
    Left = 10
    Top = 130
    Caption = 'Statický'
    TabOrder = 5
  end
  object barva_edit: TColorBox
    Left = 10
    Top = 160
    Width = 145
    Height = 22
    Selected = clRed
    Style = [cbStandardColors, cbSystemColors]
    TabOrder = 6
  end
  object XPManifest1: TXPManifest
  end
  object Timer1: TTimer
    Interval = 1
    OnTimer = Timer1Timer
  end
end
