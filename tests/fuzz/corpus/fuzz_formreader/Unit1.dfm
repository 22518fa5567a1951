object Form1: TForm1
  Left = 326
  Top = 237
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Form1'
  ClientHeight = 608
  ClientWidth = 833
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poDesigned
  Visible = True
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 823
    Height = 158
    Caption = 'Učím se dobře?'
    Font.Charset = EASTEUROPE_CHARSET
    Font.Color = clWindowText
    Font.Height = -113
    Font.Name = 'Comic Sans MS'
    Font.Style = []
    ParentFont = False
  end
  object ano: TBitBtn
    Left = 80
    Top = 432
    Width = 161
    Height = 81
    Caption = 'Ano'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -40
    Font.Name = 'Comic Sans MS'
    Font.Style = []
    ParentFont = False
    TabOrder = 0
    OnClick = anoClick
    OnMouseMove = anoMouseMove
  end
  object ne: TBitBtn
    Left = 568
    Top = 432
    Width = 161
    Height = 81
    Caption = 'Ne'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -40
    Font.Name = 'Comic Sans MS'
    Font.Style = []
    ParentFont = False
    TabOrder = 1
    OnClick = neClick
    OnMouseMove = neMouseMove
  end
  object reset: TBitBtn
    Left = 387
    Top = 8
    Width = 75
    Height = 25
    Caption = 'Reset'
    TabOrder = 2
    Visible = False
    OnClick = resetClick
  end
  object Button1: TButton
    Left = 464
    Top = 8
    Width = 75
    Height = 25
    Caption = 'Zavřít'
    TabOrder = 3
    Visible = False
    OnClick = Button1Click
  end
  object moznosti: TBitBtn
    Left = 310
    Top = 8
    Width = 75
    Height = 25
    Caption = 'Možnosti'
    TabOrder = 4
    Visible = False
    OnClick = moznostiClick
  end
  object XPManifest1: TXPManifest
  end
  object Timer1: TTimer
    Interval = 1
    OnTimer = Timer1Timer
  end
end
