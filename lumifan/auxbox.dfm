object AuxBox: TAuxBox
  Left = 515
  Top = 102
  BorderStyle = bsNone
  ClientHeight = 27
  ClientWidth = 104
  Font.Height = -13
  Font.Name = 'System'
  Position = poDefault
  Visible = True
end
