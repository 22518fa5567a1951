object Form1: TForm1
  Caption = 'a''b'
end
