object RaysForm: TRaysForm
  Width = 420
  Height = 280
  Caption = 'Rays from a form file'
  Position = poScreenCenter
  object Source: TShape
    Left = 48
    Top = 112
    Width = 28
    Height = 28
    Brush.Color = clYellow
    Shape = stCircle
  end
  object North: TButton
    Left = 250
    Top = 16
    Width = 90
    Height = 28
    Caption = 'North'
  end
  object East: TShape
    Left = 300
    Top = 104
    Width = 90
    Height = 44
    Brush.Color = clAqua
    Shape = stEllipse
  end
  object South: TPanel
    Left = 220
    Top = 180
    Width = 120
    Height = 40
    Caption = 'South'
  end
  object ModelLabel: TLabel
    Left = 8
    Top = 216
    Caption = 'Model:'
  end
  object Model1: TGraphLink
    Left = 52
    Top = 208
    Width = 30
    Height = 24
    ArrowWidth = 10
    ArrowHeight = 5
    ArrowPlace = apForward
    ArrowStyle = asTriangle
    Direction = edDiagRightUp
    EdgePen.Color = clMaroon
    EdgePen.Width = 2
    ArrowPen.Color = clMaroon
    ArrowBrush.Color = clRed
  end
  object Chosen: TLabel
    Left = 48
    Top = 16
    Caption = 'Press the button, then a ray'
  end
  object Lumifan1: TLumifan
    Left = 8
    Top = 8
    Width = 25
    Height = 25
    Source = Source
    Targets.Base = 'TControl'
    Targets.KinComponents = (
      North
      East
      South)
    Model = Model1
    OnChange = Lumifan1Change
    OnQuit = Lumifan1Quit
    OnDropRay = Lumifan1DropRay
  end
end
