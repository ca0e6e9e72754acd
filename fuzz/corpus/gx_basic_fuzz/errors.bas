Print "unclosed
DefInt 9x
For i = 1
End If
Sub
$Include "missing.inc"
