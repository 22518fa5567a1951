object Broken: TTestForm
  Caption = 'Broken'
  Visible = True
  object first: TButton
    Caption = 'OK'
    Colour = clRed
  end
end
