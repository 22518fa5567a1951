object Window: TUnknownHandler
  Caption = 'Okno'
  object ano: TButton
    Caption = 'Ano'
    OnClick = noSuchClick
  end
end
