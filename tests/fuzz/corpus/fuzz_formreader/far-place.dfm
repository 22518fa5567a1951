object Form1: TForm1
  Left =2147483640

end
