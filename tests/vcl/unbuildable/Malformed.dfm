object Window: TMalformed
  Caption = 'Okno'
  object ano: TButton
    Caption = 'Ano
  end
end
