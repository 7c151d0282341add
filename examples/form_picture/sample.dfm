object Settings: TForm
  Left = 0
  Top = 0
  Width = 330
  Height = 214
  Caption = 'Settings'
  object NameLabel: TLabel
    Left = 12
    Top = 14
    Caption = 'Name:'
  end
  object NameEdit: TEdit
    Left = 64
    Top = 10
    Width = 150
    Height = 21
    Text = 'Lumifan'
  end
  object Shape: TGroupBox
    Left = 12
    Top = 42
    Width = 120
    Height = 76
    Caption = 'Shape'
    object Round: TRadioButton
      Left = 10
      Top = 20
      Width = 100
      Height = 20
      Caption = 'Round'
      Checked = True
    end
    object Square: TRadioButton
      Left = 10
      Top = 44
      Width = 100
      Height = 20
      Caption = 'Square'
    end
  end
  object From: TShape
    Left = 160
    Top = 50
    Width = 40
    Height = 40
    Brush.Color = clLime
    Shape = stCircle
  end
  object Into: TShape
    Left = 240
    Top = 90
    Width = 60
    Height = 30
    Brush.Color = clFuchsia
  end
  object Edge: TGraphLink
    Left = 200
    Top = 68
    Width = 42
    Height = 34
    ArrowPlace = apForward
    Direction = edDiagRightDown
  end
  object Ok: TButton
    Left = 140
    Top = 140
    Width = 80
    Height = 26
    Caption = 'OK'
  end
  object Cancel: TButton
    Left = 228
    Top = 140
    Width = 80
    Height = 26
    Caption = 'Cancel'
  end
end
