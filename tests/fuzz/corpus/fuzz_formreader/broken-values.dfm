object Form1: TForm1
  Left = -2147483649
  BorderIcons = [biHelp, ]
end
