Function AddTwo (Arg1 As Long, Arg2 As Long) As Long
    Result = Arg1 + Arg2
End Function

Sub Greet (who As String)
    Print "Hello, " & who
End Sub

Greet "world"
Print AddTwo (2, 3)
