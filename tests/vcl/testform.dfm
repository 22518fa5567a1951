object Test: TTestForm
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
