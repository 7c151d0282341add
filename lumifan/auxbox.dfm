object AuxBox: TAuxBox
  Left = 515
  Top = 102
  BorderStyle = bsNone
  ClientHeight = 27
  ClientWidth = 104
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'System'
  Font.Style = []
  PixelsPerInch = 96
  Position = poDefault
  Visible = True
  TextHeight = 16
end
