object Window: TUnknownClass
  Caption = 'Okno'
  object ano: TNoSuchButton
    Caption = 'Ano'
  end
end
