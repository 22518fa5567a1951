object Form1: TForm1
  object Label1: TLabel
    Caption = 'unterminated
  end
end
