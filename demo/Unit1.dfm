object Form1: TForm1
  Left = 182
  Top = 96
  Width = 449
  Height = 359
  Caption = 'Lumifan Demo'
  Font.Color = clBlack
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  PixelsPerInch = 96
  Position = poScreenCenter
  OnCreate = FormCreate
  TextHeight = 13
  object Shape1: TShape
    Left = 152
    Top = 152
    Width = 81
    Height = 41
    Shape = stCircle
  end
  object Label1: TLabel
    Left = 312
    Top = 224
    Width = 96
    Height = 13
    Caption = 'Selected Target:'
    Font.Color = clBlack
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Lumifan1: TLumifan
    Left = 24
    Top = 16
    Width = 25
    Height = 25
    Hint = 'Lumifan'
    Glyph.Data = {
      2E060000424D2E06000000000000360400002800000015000000150000000100
      080000000000F8010000130B0000130B00000001000000000000000000000000
      80000080000000808000800000008000800080800000C0C0C000808080000000
      FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00C8FFFF00C1FC
      FF00BBFAFF00B5F7FF00AFF5FF00A9F3FF00A3F0FF009EEEFF0098EBFF0092E9
      FF008DE7FF0088E4FF0083E2FF007DE0FF0078DDFF0074DBFF006FD8FF006AD6
      FF0066D4FF0061D1FF005DCFFF0058CDFF0054CAFF0050C8FF004CC5FF0048C3
      FF0044C1FF0041BEFF003DBCFF003AB9FF0036B7FF0033B5FF0030B2FF002DB0
      FF002AAEFF0027ABFF0024A9FF0022A6FF001FA4FF001DA2FF001A9FFF00189D
      FF00169BFF001498FF001296FF001093FF000E91FF000C8FFF000B8CFF00098A
      FF000887FF000785FF000683FF000580FF00047EFF00037CFF000279FF000177
      FF000174FF000072FF000070FF00006DFF00006BFF000069FF00000000000100
      010002010200040204000502050007030700080408000A050A000B050B000D06
      0D000E070E00100810001108110012091200140A1400150A1500170B1700180C
      18001A0D1A001B0D1B001D0E1D001E0F1E002010200021102100221122002412
      24002513250027132700281428002A152A002B152B002D162D002E172E003018
      30003118310033193300341A3400351B3500371B3700381C38003A1D3A003B1D
      3B003D1E3D003E1F3E0040204000412041004321430044224400452345004723
      4700482448004A254A004B264B004D264D004E274E0050285000512851005329
      5300542A5400552B5500572B5700582C58005A2D5A005B2E5B005D2E5D005E2F
      5E00603060006131610063316300643264006633660067336700683468006A35
      6A006B366B006D366D006E376E00703870007139710073397300743A7400763B
      7600773B7700783C78007A3D7A007B3E7B007D3E7D007E3F7E00804080008141
      810083418300844284008643860087448700884488008A458A008B468B008D46
      8D008E478E00904890009149910093499300944A9400964B9600974C9700994C
      99009A4D9A009B4E9B009D4E9D009E4F9E00A050A000A151A100A351A300A452
      A400A653A600A754A700A954A900AA55AA00AB56AB00AD57AD00AE57AE00B058
      B000B159B100B359B300B45AB400B65BB600B75CB700B95CB900BA5DBA00BB5E
      BB00BD5FBD00BE5FBE00C060C000C161C100C362C300C462C400C663C600C764
      C700C964C900CA65CA00CC66CC00CD67CD00CE67CE00D068D000D169D100D36A
      D300D46AD400D66BD600D76CD700D96CD900DA6DDA00DC6EDC00DD6FDD00DE6F
      DE00E070E000E171E100E372E300E472E400E673E600E774E700E975E900EA75
      EA00EC76EC00ED77ED00EE77EE00F078F000F179F100F37AF300F47AF400F67B
      F600F77CF700F97DF900FA7DFA00FC7EFC00FD7FFD00FF80FF00030303030303
      0303030303030303030303030303030000000303030303030303030303030303
      0303030303030300000003030303030303030303030303030303050503030300
      0000030303030303030303030303030303030303050503000000030303030303
      0303030303030303030305050303030000000303030303030303030303030303
      0505030305030300000003030304040403030303030305050303030305030300
      0000030404474447040403030505030303030303030303000000030441373337
      4104030503030303030303050303030000000447372821283747040303030303
      0303030305030300000004443321102133440405050505050505050505050300
      0000044737282128374704030303030303030303050303000000030441373337
      4104030503030303030303050303030000000304044744470404030305050303
      0303030303030300000003030304040403030303030305050303030305030300
      0000030303030303030303030303030305050303050303000000030303030303
      0303030303030303030305050303030000000303030303030303030303030303
      0303030305050300000003030303030303030303030303030303050503030300
      0000030303030303030303030303030303030303030303000000030303030303
      030303030303030303030303030303000000}
    ParentShowHint = False
    ShowHint = True
    OnClick = Lumifan1Click
    Source = ShapeSource
    Targets.Base = 'TControl'
    Targets.KinComponents = (
      Button
      Button_Panel
      Shape1
      Button1)
    TargetsAttachment = attNearest
    Model = ModelGrLink1
    PassThrough = passAbove
    RayHints = htTargetName
    OnChange = Lumifan1Change
    OnQuit = Lumifan1Quit
    OnDropRay = Lumifan1DropRay
  end
  object Image1: TImage
    Left = 56
    Top = 16
    Width = 16
    Height = 16
    AutoSize = True
    Picture.Data = {
      07544269746D6170F6000000424DF60000000000000076000000280000001000
      000010000000010004000000000080000000130B0000130B0000100000000000
      000000000000000080000080000000808000800000008000800080800000C0C0
      C000808080000000FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFF
      FF0077777777777777777777700000000007777770AAAAAAAA077777770AAAAA
      AA0777777770AAAAAA077777770AAAAAAA07777770AAAAAAAA077770AAAAAA0A
      AA07770AAAAAA070AA0770AAAAAA07770A0770AAAAA07777700770AAAA077777
      770770AAA0777777777770AA07777777777770A0777777777777700777777777
      7777}
  end
  object Label2: TLabel
    Left = 312
    Top = 8
    Width = 105
    Height = 13
    Caption = 'Lumifan Settings:'
    Font.Color = clBlack
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Panel1: TPanel
    Left = 144
    Top = 200
    Width = 145
    Height = 113
    Caption = 'Panel1'
    TabOrder = 0
    object Panel3: TPanel
      Left = 16
      Top = 24
      Width = 121
      Height = 81
      TabOrder = 0
      object Shape2: TShape
        Left = 8
        Top = 8
        Width = 57
        Height = 25
        Shape = stEllipse
      end
      object Button_Panel: TButton
        Left = 24
        Top = 40
        Width = 89
        Height = 33
        Caption = 'Button in Panel'
        TabOrder = 0
      end
    end
  end
  object Panel2: TPanel
    Left = 88
    Top = 8
    Width = 97
    Height = 41
    Caption = 'Panel2'
    TabOrder = 1
    object ShapeSource: TShape
      Left = 16
      Top = 8
      Width = 16
      Height = 16
      Shape = stCircle
      Visible = False
    end
  end
  object Memo1: TMemo
    Left = 24
    Top = 64
    Width = 185
    Height = 77
    Lines.Strings = (
      'Click Lumifan button to see the rays.'
      'Click again somewhere on the form to '
      'remove the rays.'
      'Click on a ray to select its target '
      'control.')
    TabOrder = 2
  end
  object CrossGroupBox: TGroupBox
    Left = 312
    Top = 32
    Width = 121
    Height = 65
    Caption = 'Pass Through'
    TabOrder = 3
    object RadioButtonAbove: TRadioButton
      Left = 8
      Top = 16
      Width = 81
      Height = 17
      Caption = 'Above'
      TabOrder = 0
      OnClick = RadioButtonModel1Click
    end
    object RadioButtonUnder: TRadioButton
      Left = 8
      Top = 40
      Width = 73
      Height = 17
      Caption = 'Under'
      TabOrder = 1
      OnClick = RadioButtonModel1Click
    end
  end
  object Button: TButton
    Left = 32
    Top = 264
    Width = 89
    Height = 33
    Caption = 'Button'
    ParentShowHint = False
    ShowHint = False
    TabOrder = 4
  end
  object ModelGroupBox: TGroupBox
    Left = 312
    Top = 112
    Width = 121
    Height = 97
    Caption = 'Model'
    TabOrder = 5
    object ModelGrLink1: TGraphLink
      Tag = 55
      Left = 80
      Top = 12
      Width = 25
      Height = 25
      Hint = 'LUMIFAN'
      ArrowWidth = 8
      ArrowHeight = 8
      ArrowPlace = apForward
      ArrowStyle = asAngle
      Direction = edDiagRightUp
      ContactDistance = 3
      EdgePen.Color = clPurple
      EdgePen.Width = 3
      ArrowPen.Color = clBlue
      ArrowPen.Width = 2
      ArrowBrush.Color = clYellow
      ShowHint = True
      ParentShowHint = False
      OnMouseDown = ModelGrLink1MouseDown
      EdgeColor = 8388736
      ArrowColor = 16711680
      ArrowBrushColor = 65535
    end
    object ModelGrLink2: TGraphLink
      Left = 80
      Top = 38
      Width = 25
      Height = 25
      ArrowWidth = 16
      ArrowHeight = 8
      ArrowStyle = asTriangle
      Direction = edDiagRightUp
      ContactDistance = 7
      EdgePen.Color = clTeal
      ArrowPen.Color = clTeal
      ArrowBrush.Color = clAqua
      EdgeColor = 8421376
      ArrowColor = 8421376
      ArrowBrushColor = 16776960
    end
    object ModelGrLink3: TGraphLink
      Left = 80
      Top = 64
      Width = 23
      Height = 23
      ArrowWidth = 12
      ArrowHeight = 6
      ArrowPlace = apNone
      ArrowStyle = asTriangle
      Direction = edDiagRightUp
      ContactDistance = 3
      EdgePen.Color = clRed
      EdgePen.Width = 2
      ArrowPen.Color = clBlue
      ArrowBrush.Color = clYellow
      EdgeColor = 255
      ArrowColor = 16711680
      ArrowBrushColor = 65535
    end
    object RadioButtonModel1: TRadioButton
      Left = 8
      Top = 16
      Width = 65
      Height = 17
      Caption = 'model 1'
      TabOrder = 0
      OnClick = RadioButtonModel1Click
    end
    object RadioButtonModel2: TRadioButton
      Left = 8
      Top = 42
      Width = 65
      Height = 17
      Caption = 'model 2'
      TabOrder = 1
      OnClick = RadioButtonModel1Click
    end
    object RadioButtonModel3: TRadioButton
      Left = 8
      Top = 68
      Width = 65
      Height = 17
      Caption = 'model 3'
      TabOrder = 2
      OnClick = RadioButtonModel1Click
    end
  end
  object TargetEdit: TEdit
    Left = 312
    Top = 248
    Width = 121
    Height = 20
    ReadOnly = True
    TabOrder = 6
  end
  object Button1: TButton
    Left = 32
    Top = 208
    Width = 89
    Height = 33
    Caption = 'Button1'
    TabOrder = 7
  end
end
